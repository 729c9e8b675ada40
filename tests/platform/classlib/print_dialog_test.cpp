// The printer context a print preparation checks: a PDF file or a printer the system knows
// gives an information context with the printer's resolution; an unknown printer gives none.

#include "platform/classlib/print.h"
#include "platform/win/gdi.h"
#include "platform/win/gdi_testing.h"

#include <QGuiApplication>
#include <QPrinterInfo>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

class PrintDialog : public ::testing::Test {
protected:
    static void SetUpTestSuite() { gditest::EnsureGuiApplication(); }
};

TEST_F(PrintDialog, APdfFileGivesAPrinterContextAndAnUnknownPrinterNone) {
    const std::string pdf =
        (std::filesystem::temp_directory_path() / ("corvida-printdc-" + std::to_string(::getpid()) + ".pdf"))
            .string();
    CPrintDialog dialog(FALSE);
    ui::PrintAnswer choice;
    choice.outputFile = pdf;
    dialog.SetChoice(choice);
    const HDC dc = dialog.CreatePrinterDC();
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(dialog.m_pd.hDC, dc);
    EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 1200);
    // A letter or A4 page at 1200 dots an inch, less the margins.
    EXPECT_GT(GetDeviceCaps(dc, HORZRES), 7 * 1200);
    EXPECT_GT(GetDeviceCaps(dc, VERTRES), 9 * 1200);
    EXPECT_FALSE(std::filesystem::exists(pdf)) << "the check writes nothing";

    choice = ui::PrintAnswer{};
    choice.printerName = "No Such Printer 4711";
    dialog.SetChoice(choice);
    EXPECT_EQ(dialog.CreatePrinterDC(), nullptr);
    EXPECT_EQ(dialog.m_pd.hDC, nullptr);
    if (QPrinterInfo::defaultPrinter().isNull()) {
        CPrintDialog defaults(FALSE);
        EXPECT_FALSE(defaults.GetDefaults());
        EXPECT_EQ(defaults.CreatePrinterDC(), nullptr);
    }
}

} // namespace
