/*
 * Holds constant tables that tie each graph-type command to a dialog template and to the picture
 * buttons its palette shows, each button asking for one graph style code. One table lists the
 * galleries, and each of its rows views a button array defined above it. Callers either walk the
 * whole table or look up one gallery by its command, then read the buttons through the row's span.
 * Nothing here is changed at run time, so the returned span and pointers stay valid for the whole
 * program.
 */
#include "graph/graph_style_gallery.h"

#include <algorithm>
#include <iterator>

namespace {

// The ids rise while the styles fall: 1164 asks for 1602 and 1165 for 1601.
constexpr GraphStyleButton kBoxPlotButtons[] = {{1164, "", 1602}, {1165, "", 1601}};

constexpr GraphStyleButton kScatterButtons[] = {
    {1166, "Scat_Sing", 1},      {1167, "Scat_Sing_Reg", 3},      {1168, "Scat_Many", 2},
    {1169, "Scat_Many_Reg", 4},  {1170, "Scat_YErr", 5},          {1171, "Scat_YErr_Reg", 7},
    {1172, "Scat_Many_YErr", 6}, {1173, "Scat_Many_YErr_Reg", 8}, {1174, "Scat_XErr", 9},
    {1175, "Scat_XYErr", 10},    {1176, "Scat_VPoint", 11},       {1177, "Scat_HPoint", 12},
    {1178, "Scat_VDot", 13},     {1179, "Scat_HDot", 14}};

// Ids are shared between galleries: 1170 asks for style 201 here but for style 5 in the scatter
// gallery. A button id therefore names a style only together with its gallery.
constexpr GraphStyleButton kLineButtons[] = {
    {1170, "Single Straight", 201}, {1172, "Single Spline", 203},    {1171, "Many Straight", 202},
    {1173, "Many Spline", 204},     {1174, "Single Vert Step", 209}, {1167, "Single Horiz Step", 211},
    {1168, "Many Vert Step", 210},  {1169, "Many Horiz Step", 212}};

constexpr GraphStyleButton kLineScatterButtons[] = {
    {1177, "Single Straight", 401}, {1178, "Single Spline", 403},    {1179, "Many Straight", 402},
    {1180, "Many Spline", 404},     {1181, "Single Vert Step", 411}, {1182, "Single Horiz Step", 413},
    {1183, "Many Vert Step", 412},  {1184, "Many Horiz Step", 414},  {1175, "Single YErr", 405},
    {1176, "Many YErr", 406}};

constexpr GraphStyleButton kBarButtons[] = {{1185, "Vertical Bar", 601},
                                            {1186, "Vert Bar Grouped", 602},
                                            {1187, "Vert Bar Error", 603},
                                            {1188, "Vert Bar Grouped Err", 604},
                                            {1189, "Vert Bar Stacked", 605}};

constexpr GraphStyleButton kHorizBarButtons[] = {{1191, "Horiz Bar", 801},
                                                 {1192, "Horiz Bar Grouped", 802},
                                                 {1193, "Horiz Bar Error", 803},
                                                 {1194, "Horiz Bar Grouped Err", 804},
                                                 {1195, "Horiz Bar Stacked", 805}};

constexpr GraphStyleButton kPolarButtons[] = {
    {1001, "Polar Scatter", 1801}, {1002, "Polar Line", 1802}, {1003, "Polar Scatter Line", 1803}};

constexpr GraphStyleButton kTernaryButtons[] = {
    {1309, "TernaryScatter", 2601}, {1311, "Ternary Line", 2602}, {1310, "Ternary Scatter Line", 2603}};

// Each span takes its length from its array, so a button added above needs no count changed here.
// Commands must stay unique, because the lookup stops at the first match.
constexpr GraphStyleGallery kGalleries[] = {
    {"BoxPlotGalleryDlg", 240, 32835, kBoxPlotButtons},
    {"ScatterGalleryDlg", 241, 32836, kScatterButtons},
    {"LineGalleryDlg", 256, 32837, kLineButtons},
    {"LineScatterGalleryDlg", 13008, 32838, kLineScatterButtons},
    {"BarGalleryDlg", 13009, 32839, kBarButtons},
    {"HorizBarGalleryDlg", 13010, 32840, kHorizBarButtons},
    {"PolarGalleryDlg", 13011, 32846, kPolarButtons},
    {"TernaryGalleryDlg", 13012, 32848, kTernaryButtons},
};

} // namespace

std::span<const GraphStyleGallery> GraphStyleGalleries() {
    return kGalleries;
}

// For example, 32836 gives the scatter gallery, while 32841, which no row holds, gives null.
const GraphStyleGallery* FindGraphStyleGallery(UINT nCommand) {
    const auto* found =
        std::find_if(std::begin(kGalleries), std::end(kGalleries),
                     [nCommand](const GraphStyleGallery& g) { return g.nCommand == nCommand; });
    return found == std::end(kGalleries) ? nullptr : found;
}
