#include "app/mdi_frame_dw_view.h"

IMPLEMENT_DYNCREATE(OMDIFrameDWView, OMDIFrameBrat)
