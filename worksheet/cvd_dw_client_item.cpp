/*
 * Supplies the runtime-class record through which worksheet items are created dynamically.
 */
#include "worksheet/cvd_dw_client_item.h"

IMPLEMENT_DYNCREATE(OCVDDWClientItem, ODWDocItem)
