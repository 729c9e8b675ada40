// Printing a worksheet: the grid window prints itself on the printer the view opens, with the
// print options kept in the profile.
#include "worksheet/dw_item_view.h"

#include "engines/sheetgrid/grid_requests_api.h"
#include "notebook/notebook_item.h"
#include "worksheet/worksheet_view_ids.h"

#include "platform/classlib/exception.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/print.h"
#include "platform/classlib/winapp.h"
#include "platform/ui/common_dialogs.h"
#include "platform/win/gdi.h"

#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <memory>
#include <string>

namespace {

// The item's name as the grid window prints it in its header.
constexpr std::size_t kPrintNameLength = 80;

// The profile keys of the two print flags.
CString PrintKey(UINT id) {
    return CString::Loaded(id);
}

// A printer for the answer of the print question; null when it cannot be opened.
std::unique_ptr<QPrinter> OpenPrinter(const CPrintInfo& info, const std::string& docName) {
    const CString outputFile = info.m_pPD->GetOutputFile();
    const CString device = info.m_pPD->GetDeviceName();
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // An output file takes precedence over a device and is written as PDF. With neither given, the
    // printer stays the default one that QPrinter picked.
    if (!outputFile.IsEmpty()) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromUtf8(outputFile.GetString()));
    } else if (!device.IsEmpty()) {
        printer->setPrinterName(QString::fromUtf8(device.GetString()));
    }
    // A copy count of 0 or less becomes 1.
    printer->setCopyCount(std::max<int>(1, info.m_pPD->GetCopies()));
    printer->setDocName(QString::fromStdString(docName));
    if (!printer->isValid())
        return nullptr;
    return printer;
}

} // namespace

void ODWItemView::PrintItem(BOOL bPrompt) {
    PrintWorksheet(bPrompt);
}

void ODWItemView::GetPrintOptions(grid::CommandRecord& options) {
    // Clearing the record also wipes its printer and name, so a caller fills those in after this
    // call.
    options = grid::CommandRecord{};
    const CString section = CString::Loaded(IDS_WORKSHEET_SECTION);
    CWinApp* app = AfxGetApp();
    const UINT first = app ? app->GetProfileInt(section, PrintKey(IDS_PRINT_FLAG1_KEY), kDefaultPrintFlag1)
                           : static_cast<UINT>(kDefaultPrintFlag1);
    const UINT second = app ? app->GetProfileInt(section, PrintKey(IDS_PRINT_FLAG2_KEY), 0) : 0;
    // The first flag takes the low word and the second the high word: 5 and 2 give 0x00020005,
    // which SavePrintOptions splits back into 5 and 2.
    options.options = (static_cast<DWORD>(second & 0xFFFF) << 16) | (first & 0xFFFF);
    options.window = GetWorksheetWindow();
    options.request = grid::kPlainRequest;
}

void ODWItemView::SavePrintOptions(const grid::CommandRecord& options) {
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    const CString section = CString::Loaded(IDS_WORKSHEET_SECTION);
    app->WriteProfileInt(section, PrintKey(IDS_PRINT_FLAG1_KEY), LOWORD(options.options));
    app->WriteProfileInt(section, PrintKey(IDS_PRINT_FLAG2_KEY), HIWORD(options.options));
}

// Runs one print job: prepare the dialog, open the printer, lend the grid a device context over
// the painter, send the requests, then store the options. Nothing is stored when preparation or
// the printer fails.
void ODWItemView::PrintWorksheet(BOOL bPrompt) {
    SetPrintPrompt(bPrompt);
    CPrintInfo info;
    // CPrintInfo comes with a dialog of its own, which would leak if the pointer were simply
    // overwritten. The new one belongs to info in its place.
    delete info.m_pPD;
    info.m_pPD = new CPrintDialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION, this);
    const HWND window = GetWorksheetWindow();
    if (!window || !OnPreparePrinting(&info))
        return;

    // This string must outlive the print requests, because options.name points into it.
    const std::string name = GetPrintHeading();
    const std::unique_ptr<QPrinter> printer = OpenPrinter(info, name);
    QPainter painter;
    if (!printer || !painter.begin(printer.get())) {
        AfxMessageBox(AFX_IDP_FAILED_TO_START_PRINT, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const HDC hdc = win::CreatePainterDC(&painter);

    grid::CommandRecord options;
    GetPrintOptions(options);
    options.printer = hdc;
    options.name = name.c_str();

    CFrameWnd* frame = GetParentFrame();
    // The frame takes no user input while the grid prints, and is enabled again as soon as the
    // requests return.
    if (frame)
        frame->EnableWindow(FALSE);
    SendPrintRequests(options, bPrompt);
    if (frame)
        frame->EnableWindow(TRUE);

    // The device context draws through the painter, so it is released before the painter ends the
    // job.
    win::ReleasePainterDC(hdc);
    ::DeleteDC(hdc);
    painter.end();
    SavePrintOptions(options);
}

std::string ODWItemView::GetPrintHeading() const {
    std::string name = m_pItem ? m_pItem->GetName().GetString() : std::string();
    // A name of 95 bytes is cut to its first 80; without an item the heading is empty.
    if (name.size() > kPrintNameLength)
        name.resize(kPrintNameLength);
    return name;
}

// With a prompt a single request does the work. Without one, the used extents are queried and set
// as the print extents before the range request goes out.
void ODWItemView::SendPrintRequests(grid::CommandRecord& options, BOOL bPrompt) {
    if (bPrompt) {
        SendWorksheetMessage(grid::kPrintAll, reinterpret_cast<LPARAM>(&options));
        return;
    }
    // Swaps the selection flag for the range flag and leaves the other option bits alone.
    options.options = (options.options & ~grid::kPrintSelection) | grid::kPrintUseRange;
    const LRESULT extents = SendWorksheetMessage(grid::kUsedExtents, 0);
    SendWorksheetMessage(grid::kPrintSetup, 0);
    SendWorksheetMessage(grid::kPrintExtents, extents);
    SendWorksheetMessage(grid::kPrintRange, reinterpret_cast<LPARAM>(&options));
}
