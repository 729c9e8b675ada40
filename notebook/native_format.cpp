/*
 * Both export names carry index 0, which is the position of the single 2.8 row in the native
 * table; the two accessors return the tables by reference.
 */
#include "notebook/native_format.h"

#include "notebook/notebook_ids.h"

namespace {

const std::vector<NativeFormat> kNativeFormats = {
    {OItemVersion(2, 8, 2, 8), &CLSID_Notebook28, kNotebookFormat28, IDS_NOTEBOOK_PAGE_2_8},
};

const std::vector<ExportFormat> kExportFormats = {
    {IDS_EXPORT_CORVIDA_3, 0},
    {IDS_EXPORT_TESSARA_2, 0},
};

} // namespace

const std::vector<NativeFormat>& NativeFormatTable() {
    return kNativeFormats;
}

const std::vector<ExportFormat>& ExportFormatList() {
    return kExportFormats;
}
