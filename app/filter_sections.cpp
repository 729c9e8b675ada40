// The file types File/Open, File/Import and File/Export offer, written into a new user's
// profile.

#include "app/cvd_notebook_app.h"

#include "platform/win/profile.h"

namespace {

// A profile that has never run the program has no "HaveIRunYet" key.
constexpr int kNeverRun = -1;

struct FilterEntry {
    const char* description;
    const char* value; // module,patterns
};

constexpr char kTextDataValue[] = "impfilter,*.csv;*.txt;*.dat;*.prn;*.tsv";
constexpr char kTextDataDescription[] = "Text Data (*.csv, *.txt, *.dat, *.prn, *.tsv)";

constexpr char kWorkbookDescription[] = "Excel 97-2003 Workbook (*.xls)";
constexpr char kWorkbookValue[] = "impfilter,*.xls";

constexpr FilterEntry kOpenFilters[] = {
    {"Ostrel Notebook (*.onb)", ",*.onb"},
    {"Template Notebook (*.ont)", ",*.ont"},
    {kTextDataDescription, kTextDataValue},
    {kWorkbookDescription, kWorkbookValue},
    {"Corvida Graph Page (*.cvp)", "impfilter,*.cvp"},
};
constexpr FilterEntry kImportFilters[] = {
    {kTextDataDescription, kTextDataValue},
    {kWorkbookDescription, kWorkbookValue},
};
// The earlier notebook format is named by its description, which the notebook's save knows.
constexpr FilterEntry kExportWorksheet[] = {
    {"Comma Separated Values (*.csv)", "expfilter,CSV,*.csv"},
    {"Tab Separated Text (*.txt)", "expfilter,TAB,*.txt"},
    {"Semicolon Separated, Decimal Comma (*.csv)", "expfilter,SEMICOLON,*.csv"},
    {"Corvida 3.0 Notebook", ",CVD,*.onb"},
};

// A page with its data worksheet in the program's own page file; the key names the version
// whose export writes the page as well.
constexpr char kPageFileKey[] = "Corvida 2.0";
constexpr char kPageFileValue[] = "expfilter,CVD,*.cvp";

// Pages as pictures through the graphics export module: with its own option dialogs, or with
// the program's format dialog for the six formats it offers.
constexpr FilterEntry kExportPageModuleDialogs[] = {
    {"PNG Image (*.png)", "grafexp,PNG,*.png"},   {"PDF Document (*.pdf)", "grafexp,PDF,*.pdf"},
    {"SVG Drawing (*.svg)", "grafexp,SVG,*.svg"}, {"Windows Bitmap (*.bmp)", "grafexp,BMP,*.bmp"},
    {"JPEG Image (*.jpg)", "grafexp,JPG,*.jpg"},  {"Windows Metafile (*.wmf)", "grafexp,WMF,*.wmf"},
    {"TIFF Image (*.tif)", "grafexp,TIF,*.tif"},  {"Encapsulated PostScript (*.eps)", "grafexp,EPS,*.eps"},
    {"GIF Image (*.gif)", "grafexp,GIF,*.gif"},   {kPageFileKey, kPageFileValue},
};
constexpr FilterEntry kExportPageFormatDialog[] = {
    {"Windows Bitmap (*.bmp)", "grafexp,BMP,*.bmp"},
    {"JPEG Image (*.jpg)", "grafexp,JPG,*.jpg"},
    {"Windows Metafile (*.wmf)", "grafexp,WMF,*.wmf"},
    {"TIFF Image (*.tif)", "grafexp,TIF,*.tif"},
    {"Encapsulated PostScript (*.eps)", "grafexp,EPS,*.eps"},
    {"GIF Image (*.gif)", "grafexp,GIF,*.gif"},
    {kPageFileKey, kPageFileValue},
};
constexpr FilterEntry kExportNotebook[] = {
    {"Corvida 3.0 Notebook", ",ONB,*.onb"},
};

template <std::size_t N>
void WriteSection(const char* section, const FilterEntry (&entries)[N], const char* profile) {
    char probe[4] = {};
    if (GetPrivateProfileSection(section, probe, sizeof probe, profile) != 0)
        return;
    for (const FilterEntry& entry : entries)
        WritePrivateProfileString(section, entry.description, entry.value, profile);
}

} // namespace

void OCVDNotebookApp::WriteDefaultFilterSections() {
    if (static_cast<int>(GetProfileInt("Application", "HaveIRunYet", kNeverRun)) != kNeverRun ||
        !m_pszProfileName)
        return;
    WriteSection("Open Filters", kOpenFilters, m_pszProfileName);
    WriteSection("Import Filters", kImportFilters, m_pszProfileName);
    WriteSection("Export Worksheet", kExportWorksheet, m_pszProfileName);
    WriteSection("Export Notebook", kExportNotebook, m_pszProfileName);
    WriteSection("Export Page INSO", kExportPageModuleDialogs, m_pszProfileName);
    WriteSection("Export Page LEAD", kExportPageFormatDialog, m_pszProfileName);
}
