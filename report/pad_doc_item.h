#pragma once
// OPadDocItem: the notebook item behind a report entry (entry kind 5). While the notebook is
// open it owns the report's document (CReportPadDoc) with its view and frame, opened through
// the application's report template, and the editor services made for it. Its sub-storage
// of the notebook file holds:
//
//   "ONBVersion"             the item's version record
//   "ONBSummaryInformation"  the entry's summary information
//   "Contents"               the report as rich text

#include "notebook/plain_doc_item.h"

#include <memory>

class CPadServices;
class CReportPadDoc;
class OCVDPadItemView;

// The storage name of a new report is its item name followed by this.
inline constexpr char kReportStorageSuffix[] = "ONB";

// The version a report item is written with into a notebook of the given version: the
// notebook's own, but 9.9 when its major number is above 9.
OItemVersion ReportVersionForNotebook(const OItemVersion& notebookVersion);

class OPadDocItem : public OPlainDocItem {
    DECLARE_DYNCREATE(OPadDocItem)
public:
    explicit OPadDocItem(ONotebookDoc* pDoc = nullptr);
    // Leaves the notebook's pointers and releases the sub-storage.
    ~OPadDocItem() override;

    // A new report (bCreate: a new entry and sub-storage) or the report of the existing entry
    // named lpszName (its sub-storage opened; a failure throws COleException E_FAIL): the
    // services, the document with its view and frame, the name. The item becomes current
    // and its entry is shown. The sub-storage, or null when a new one cannot be made (the
    // document and services made go again).
    IStorage* CreateInNotebook(LPCSTR lpszName, BOOL bCreate, BOOL bMakeVisible);

    CReportPadDoc* GetReportDoc() const { return m_pReportDoc; }
    OCVDPadItemView* GetPadView() const { return m_pPadView; }
    // The report's text becomes read-only or writable.
    void SetReadOnly(BOOL bReadOnly);
    // File/Import: the report's text replaced by a file's; a cancelled prompt or a file that
    // cannot be read leaves the report as it was.
    void ReplaceFromFile();
    // File/Export: the report saved as a file of the user's choice (its type from the file
    // prompt); the notebook's copy of the report is not touched.
    void SaveCopyToFile();
    // The report document is being closed by the application: a changed report is written
    // (a failure is reported), the entry hidden and the item deleted. The document closes
    // itself afterwards.
    void OnReportClosing();

    // --- The item interface.
    int SetName(const CString& name) override;
    void ActivateFrame() override;
    // The plain item's release; the report document then writes into the item's storage.
    void ReleaseStorage(BOOL bAdopt) override;
    // Hides the entry, writes a changed report first when asked, closes the document and the
    // services; the item is deleted. kItemDeleted.
    int Delete(BOOL bSave) override;
    // The version record, the summary and "Contents": in place into the open sub-storage
    // (bSameAsLoad), else into a new sub-storage of pStorage that the notebook adopts or drops.
    void SaveItem(IStorage* pStorage, BOOL bRemember, BOOL bSameAsLoad) override;
    OItemVersion GetSaveVersion() override;
    BOOL IsModified() override;
    // The version check, then "Contents" read. A damaged stream is reported and what could be
    // read stays; a refused version leaves the report empty. The report is unmodified after.
    BOOL CheckVersion() override;
    CDocTemplate* GetDocTemplate() override;
    void OnItemImport() override { ReplaceFromFile(); }
    WORD GetNextNameNumber() override;
    void SetModified(BOOL bModified) override;
    void CloseView() override;

private:
    // The document, view and frame closed, the services saved and deleted.
    void CloseReport();
    void AttachToView();

    std::unique_ptr<CPadServices> m_pServices;
    CReportPadDoc* m_pReportDoc = nullptr;
    OCVDPadItemView* m_pPadView = nullptr;
};
