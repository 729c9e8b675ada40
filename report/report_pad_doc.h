#pragma once
// CReportPadDoc: the document of one report. Its text lives in the rich edit control of its
// view; the document moves it in and out as rich text: the "Contents" stream of the report
// item's sub-storage while the report belongs to a notebook, or a file of its own (a copy
// saved by the user, a file read in by File/Import).
//
// Document types (doc_types.h): new reports have the editor's word-processor type; text and
// OEM text are the text types, the others rich. The stream of a report is always written as
// rich text.

#include "report/doc_types.h"

#include "platform/classlib/document.h"
#include "platform/ole/storage.h"

class CArchive;
class OCVDPadItemView;
class OPadDocItem;

inline constexpr char kReportContentsStream[] = "Contents";

class CReportPadDoc : public CDocument {
    DECLARE_DYNCREATE(CReportPadDoc)
public:
    CReportPadDoc() = default;

    // The application's default type (the editor's word-processor type) when the editor can
    // write it, else rich text: a new report is written as it is, without asking for a type.
    // The view is told whether it is a text type.
    BOOL OnNewDocument() override;
    // Reads a file of any type the editor reads, told from its first bytes and name: rich
    // text, text, OEM text (with the force-OEM switch) or, through its converter, a
    // word-processor document. A type that cannot be read is refused with message 5179.
    BOOL OnOpenDocument(LPCSTR lpszPathName) override;
    // The file of the type being read: a converter's, an OEM text file, or the plain file;
    // each shows its progress in the main window's status bar.
    CFile* GetFile(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError) override;
    // Loading: the archive's bytes replace the text (a damaged rich text keeps what could be
    // read and is then reported as an archive exception; paragraphs too long to edit are
    // divided and pictures that cannot be shown left out, which the reader of the document
    // tells the user); storing: the text as rich text, as UTF-8 text, or as MS-DOS text in
    // Windows-1252 (the OEM file converts it), text in lines ending in CR LF.
    void Serialize(CArchive& ar) override;
    // The report's own messages for file exceptions (the class library's handling for the
    // rest).
    void ReportSaveLoadException(LPCSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault) override;
    // Saves the report as a file of its current type, asking for a type the editor can
    // write and, with no path, for a name (the file prompt offers the writable types). A
    // text type drops the formats only after the user agreed to it. On success a replacing
    // save keeps the new type and path; a copy leaves both, and the modified flag, as they
    // were. A failed save keeps the file that was there.
    BOOL DoSave(LPCSTR lpszPathName, BOOL bReplace = TRUE) override;
    // Writes the file through the file of its type (rich text, text, OEM text or a
    // converter) beside the target and puts it in the target's place only when complete.
    BOOL OnSaveDocument(LPCSTR lpszPathName) override;
    // File/Export: a copy in a file of the user's choice; the item's storage is not touched.
    void SaveCopy();
    void SetModifiedFlag(BOOL bModified = TRUE) override;
    // The notebook asks about its reports when it closes; the report never asks itself.
    BOOL SaveModified() override { return TRUE; }
    // A report closed by the application (Close All, exit) takes its item out of the
    // notebook first, written when it changed.
    void OnCloseDocument() override;
    // The item the report belongs to; null for none.
    void SetOwnerItem(OPadDocItem* pItem) { m_pOwnerItem = pItem; }

    int GetDocType() const { return m_nDocType; }
    void SetDocType(int nNewDocType, BOOL bNoOptionChange = FALSE);
    static BOOL IsTextType(int nType) { return nType == kDocTypeText || nType == kDocTypeOemText; }
    BOOL IsRichFormat() const { return m_bRTF; }
    // The rich edit control becomes read-only or writable again.
    void SetReadOnly(BOOL bReadOnly);
    OCVDPadItemView* GetView() const;
    // View/Report Options...: the Report Options dialog over the first view; the sections
    // chosen are kept for the regression reports that follow.
    void OnViewReportOptions();

    // --- The report item's storage (not owned).
    void AttachStorage(IStorage* pStorage) { m_lpItemStorage = pStorage; }
    // Writes "Contents" into the storage as rich text and commits the storage.
    void SaveContents(IStorage* pStorage);
    // Reads "Contents" of the storage (an empty or missing stream gives an empty report).
    // A damaged stream keeps the text that could be read and throws the archive exception
    // that reports it; what was divided or left out is told.
    void LoadContents(IStorage* pStorage);

private:
    // Tells the user what the last read divided or left out, once.
    void ShowReadNotice();

    BOOL m_bRTF = TRUE;
    // What the last read divided or left out, for the user; empty when nothing.
    CString m_strReadNotice;
    int m_nDocType = -1;
    int m_nNewDocType = -1;
    IStorage* m_lpItemStorage = nullptr;
    OPadDocItem* m_pOwnerItem = nullptr;
    BOOL m_bSavingCopy = FALSE;

    DECLARE_MESSAGE_MAP()
};
