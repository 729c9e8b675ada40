// Printing a page: the paper and orientation chosen for the page's size, then the page window
// prints the page on the printer (or PDF file) the user chose.
#include "page/page_client_item_view.h"

#include "notebook/notebook_item.h"
#include "util/error_report.h"

#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"
#include "platform/classlib/exception.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/print.h"
#include "platform/classlib/winapp.h"
#include "platform/win/gdi.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <array>
#include <cmath>
#include <cstdlib>

namespace {

constexpr char kSource[] = "PGCITVW";

// The printer papers: code, then the two sides in tenths of a millimetre, as the printer
// drivers list them; two empty rows close the table.
constexpr std::array<PaperSize, 68> kPapers{{
    {1, 2159, 2794},   {2, 2159, 2794},  {3, 2794, 4318},  {4, 4318, 2794},  {5, 2159, 3556},
    {6, 1397, 2159},   {7, 1842, 2667},  {8, 2970, 4200},  {9, 2100, 2970},  {10, 2100, 2970},
    {11, 1480, 2100},  {12, 2570, 3640}, {13, 1820, 2570}, {14, 2159, 3302}, {15, 2150, 2750},
    {16, 2540, 3556},  {17, 2794, 4318}, {18, 2159, 2794}, {19, 984, 2254},  {20, 1048, 2413},
    {21, 1143, 2635},  {22, 1207, 2794}, {23, 1270, 2921}, {24, 4318, 5588}, {25, 5588, 8636},
    {26, 8636, 11176}, {27, 1100, 2200}, {28, 1620, 2290}, {29, 3240, 4580}, {30, 2290, 3240},
    {31, 1140, 1620},  {32, 1140, 2290}, {33, 2500, 3530}, {34, 1760, 2500}, {35, 1760, 1250},
    {36, 1100, 2300},  {37, 984, 1905},  {38, 921, 1651},  {39, 3778, 2794}, {40, 2159, 3048},
    {41, 2159, 3302},  {42, 2500, 3530}, {43, 1000, 1480}, {44, 2286, 2794}, {45, 2540, 2794},
    {46, 3810, 2794},  {47, 2200, 2200}, {50, 2413, 3048}, {51, 2413, 3810}, {52, 2969, 4572},
    {53, 2355, 3223},  {54, 2159, 2794}, {55, 2100, 2970}, {56, 2413, 3048}, {57, 2270, 3560},
    {58, 3050, 4870},  {59, 2159, 3223}, {60, 2100, 3300}, {61, 1480, 2100}, {62, 1820, 2570},
    {63, 3220, 4450},  {64, 1740, 2350}, {65, 2010, 2760}, {66, 4200, 5940}, {67, 2970, 4200},
    {68, 3220, 4450},  {0, 0, 0},        {0, 0, 0},
}};

// Thousandths of an inch in tenths of a millimetre.
long TenthsOfMillimetre(long mils) {
    // One mil is 0.254 tenths of a millimetre. Rounding to the nearest lets nominal sizes meet the
    // table exactly: 8500 mils give 2159, 11000 give 2794.
    return std::lround(static_cast<double>(mils) * 25.4 / 1000.0 * 10.0);
}

} // namespace

// The page is compared as if upright, its shorter side with a paper's first side and its longer
// with the second, so 8500 x 11000 and 11000 x 8500 mils both give code 1. The orientation has to
// be kept separately.
int PaperCodeForPage(long widthMils, long heightMils) {
    const long shorter = TenthsOfMillimetre(std::min(widthMils, heightMils));
    const long longer = TenthsOfMillimetre(std::max(widthMils, heightMils));
    long bestFirst = 32767;
    long bestSecond = 32767;
    std::size_t best = 0;
    for (std::size_t row = 0; row < kPapers.size(); ++row) {
        const long first = std::labs(shorter - kPapers[row].width);
        const long second = std::labs(longer - kPapers[row].height);
        // A row wins when one side is strictly closer and the other no farther, so a row better on
        // one side but worse on the other is passed over. Ties keep the earlier row. An A4 page,
        // 2100 x 2970, first settles on row 1 with distances 59 and 176, then on code 9 with 0 and
        // 0; code 10, with the same sides, changes nothing.
        if ((first < bestFirst && second <= bestSecond) || (second < bestSecond && first <= bestFirst)) {
            bestFirst = first;
            bestSecond = second;
            best = row;
        }
    }
    // The closing empty rows compete too: a page of 254 x 254 lies nearer to them than to any
    // paper and gives code 0, for which PaperOfCode finds nothing.
    return kPapers[best].code;
}

// Gives a pointer into the static table, so nobody frees it; null for code 0 and for codes the
// table lacks, such as 48.
const PaperSize* PaperOfCode(int code) {
    for (const PaperSize& paper : kPapers)
        if (code != 0 && paper.code == code)
            return &paper;
    return nullptr;
}

BOOL OPageClientItemView::OnPreparePrinting(CPrintInfo* pInfo) {
    PRINTDLG& pd = pInfo->m_pPD->m_pd;
    pd.Flags = (pd.Flags | PD_NOSELECTION | PD_USEDEVMODECOPIES) & ~static_cast<DWORD>(PD_HIDEPRINTTOFILE);
    const long width =
        static_cast<long>(SendItemMessage(pagewin::message::kGetPageAttribute, pagewin::kPageWidth, 0));
    const long height =
        static_cast<long>(SendItemMessage(pagewin::message::kGetPageAttribute, pagewin::kPageHeight, 0));
    // Both members are set before any dialog or printer set-up, because PrintPage reads them once
    // this call succeeds. A square page counts as landscape.
    m_bLandscape = width >= height;
    m_nPaperCode = PaperCodeForPage(width, height);

    if (GetPrintPrompt())
        return DoPreparePrinting(pInfo) && PrinterCanBeOpened(pInfo);
    pInfo->m_bDirect = TRUE;
    CWinApp* app = AfxGetApp();
    if (!app || !app->GetPrinterDeviceDefaults(pInfo->m_pPD)) {
        // No printer yet: the user chooses one, and the page prints on it when confirmed.
        pd.hwndOwner = m_hWnd;
        const int answer = app ? app->DoPrintDialog(pInfo->m_pPD) : pInfo->m_pPD->DoModal();
        if (answer != IDOK)
            return FALSE;
    }
    return PrinterCanBeOpened(pInfo);
}

void OPageClientItemView::PrintPage(BOOL bPrompt) {
    // Must come first: OnPreparePrinting reads the prompt setting to choose between the print
    // dialog and the default printer.
    SetPrintPrompt(bPrompt);
    CPrintInfo info;
    // A cancelled print question prints nothing and says nothing.
    if (!m_hPageWindow || !OnPreparePrinting(&info))
        return;

    QPrinter printer(QPrinter::HighResolution);
    // The user's choices go in first, so that the page's own paper and orientation, set below,
    // have the last word. With no paper for the code, the configured size stays.
    info.m_pPD->ConfigurePrinter(printer);
    if (m_pItem)
        printer.setDocName(QString::fromUtf8(m_pItem->GetName().GetString()));
    if (const PaperSize* paper = PaperOfCode(m_nPaperCode))
        printer.setPageSize(
            QPageSize(QSizeF(paper->width / 10.0, paper->height / 10.0), QPageSize::Millimeter));
    printer.setPageOrientation(m_bLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPainter painter;
    if (!printer.isValid() || !painter.begin(&printer)) {
        ErrorReport report(kErrorInternal, kSource, __LINE__);
        return;
    }
    const HDC hdc = win::CreatePainterDC(&painter);
    // The disabled frame takes no mouse or keyboard input while the page draws.
    CFrameWnd* frame = GetParentFrame();
    if (frame)
        frame->EnableWindow(FALSE);
    try {
        SendItemMessage(pagewin::message::kPrint, 0, reinterpret_cast<LPARAM>(hdc));
    } catch (CException* e) {
        // Handled here so that the frame is enabled again and the device context released below.
        e->Delete();
        ErrorReport report(kErrorMemory, kSource, __LINE__);
    }
    if (frame)
        frame->EnableWindow(TRUE);
    // The device context draws through the painter, so it goes before the painter ends.
    win::ReleasePainterDC(hdc);
    ::DeleteDC(hdc);
    painter.end();
}
