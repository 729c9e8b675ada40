/*
 * Supplies the run-time class information of the three list classes.
 */
#include "platform/classlib/collections.h"

IMPLEMENT_DYNAMIC(CObList, CObject)
IMPLEMENT_DYNAMIC(CPtrList, CObject)
IMPLEMENT_DYNAMIC(CStringList, CObject)
