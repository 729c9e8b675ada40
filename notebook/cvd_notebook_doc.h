#pragma once
// OCVDNotebookDoc: the notebook document the program creates (the notebook template and the
// notebook-page server template make it by name). On top of the framework's notebook it keeps
// the product's state words (a notebook never loaded from a file, one opened at an outside
// request or as the page-template notebook, the marks the embedded-page and conversion code
// sets), belongs to the program's notebook server, answers IPersistFile with the class id its
// storage recorded when that id overrides the server's, saves through its own file dialog
// (notebook, template and regression-library types) and creates its notebook frame on open.
//
// A notebook belongs to the server attached to the notebook-page template (the embedded-page
// template for an embedded page) from the moment it is made new, opened from a file or saved
// under a new name, as long as that server is attached; its saves then record the server's
// class id in the root. Without an attached server (a program that runs no servers, or a
// notebook made outside the application) the root gets no class id.

#include "notebook/notebook_doc.h"

#include "platform/ole/persist.h"

class CCmdUI;
class CDocTemplate;

// Commands of the product notebook.
inline constexpr UINT kHelpContentsCommand = 32828;
inline constexpr UINT kHelpSearchCommand = 32829;
inline constexpr UINT kHelpTechnicalSupportCommand = 32832;
inline constexpr UINT kFileTemplatesCommand = 32775;
inline constexpr UINT kLinearRegressionCommand = 32814;

// Help contexts of the notebook's help commands.
inline constexpr ULONG_PTR kHelpContentsContext = 1000;
inline constexpr ULONG_PTR kHelpTechnicalSupportContext = 1106;

// The elements an earlier program's OLE1 object leaves in a storage it was converted from: its
// native data (a 32-bit length, then the data) and its item name.
inline constexpr const char* kOle1NativeStream = "\001Ole10Native";
inline constexpr const char* kOle1ItemNameStream = "\001Ole10ItemName";
// The temporary files an OLE1 object is copied into: "<folder>~Ole1<nnn>.CVD", nnn from 0 on.
inline constexpr int kOle1TempNameTries = 20;

// The longest file name a save proposes from a title.
inline constexpr int kProposedNameLength = 8;

class OCVDNotebookDoc : public ONotebookDoc {
    DECLARE_DYNCREATE(OCVDNotebookDoc)
public:
    OCVDNotebookDoc();
    // The application no longer holds this notebook as its background or regression-library
    // notebook.
    ~OCVDNotebookDoc() override;

    // --- Class-library operations.
    // The notebook server (when attached) is taken before the framework's new document, so
    // that the native format carries its class id.
    BOOL OnNewDocument() override;
    // Clears the new-notebook mark, makes the notebook frame unless the notebook is opened
    // in the background or has a window already, then the framework's open.
    BOOL OnOpenDocument(LPCSTR lpszPathName) override;
    // Saves under the path (asking for one, from the title cut to eight characters, when
    // there is none); the path name changes only after a successful save that replaces.
    BOOL DoSave(LPCSTR lpszPathName, BOOL bReplace = TRUE) override;
    // The framework's save. A save under another path that the notebook goes by from then on
    // writes every page item with the new path and its name as its source; after a failed
    // save the pages hold what they held.
    BOOL OnSaveDocument(LPCSTR lpszPathName) override;
    // The storage's class first, then the framework's load; a storage marked for conversion
    // loads as the current version.
    void LoadFromStorage() override;
    // The framework's save, then the marks of a converted storage are removed from it.
    void SaveToStorage() override;
    // Takes the attached server of the notebook-page template (embedded-page template for an
    // embedded page) as the document's server and registers the document under the moniker
    // (nothing is registered without one). A failed registration is reported when bMessage
    // is set and answers FALSE; TRUE otherwise.
    BOOL RegisterIfServerAttached(LPCSTR lpszPathName, BOOL bMessage) override;
    HRESULT ExternalQueryInterface(REFIID iid, void** ppvObj) override;
    BOOL IsOpenedOnRequest() override { return m_bOpenedOnRequest; }
    void SetOpenedOnRequest(BOOL bValue) override { m_bOpenedOnRequest = bValue; }

    // A worksheet item of the program's own class (OCVDDWClientItem).
    ODWDocItem* NewDWDocItem() override;

    // --- Own operations.
    // The notebook file opened from the template without a window, as one held in the
    // background (opened on request); null, with nothing left behind, when it cannot be made
    // or opened.
    static OCVDNotebookDoc* OpenInBackground(CDocTemplate* pNotebooks, LPCSTR lpszPathName);
    // The save dialog: notebook, template and regression-library files; a name ending in
    // ".OFL" (any letter case) starts on the regression-library type. TRUE for OK, with the
    // chosen name in rFileName.
    BOOL PromptFileName(CString& rFileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                        CDocTemplate* pTemplate);
    // A notebook frame from the notebook template, shown and updated; nothing for an
    // embedded document or one that has a window already. FALSE when no frame could be made.
    BOOL CreateNotebookFrame();
    // Reads the root's class id; the id of an earlier native format makes the document that
    // version and makes it report that class id (the override).
    void ReadStorageClass();
    // Copies the OLE1 object's native data from the root into a new temporary file and answers
    // its path in rPath; TRUE. Throws CFileException when the stream cannot be read, no
    // temporary name is free or the data is shorter than it says, and CMemoryException when
    // the stream has no length; nothing is left behind then (cvd_notebook_doc_ole1.cpp).
    BOOL ConvertOle1Object(CString& rPath);
    // TRUE when the storage holds a stream of that name that opens.
    static BOOL HoldsStream(IStorage* pStorage, LPCSTR lpszName);
    // The file the OLE1 object was copied into read by the "impfilter" import into the
    // document's page view; FALSE when the document has no page view or nothing was read.
    BOOL ImportIntoPageView(LPCSTR lpszPath);
    // The OLE1 object in the root (opened as an embedding) converted: copied out, imported
    // into the page view and written straight back into the root in this version's form.
    // FALSE when a conversion is pending already, the copy or the save fails, or nothing was
    // imported (the storage is then left as it was).
    BOOL OpenOle1Object();
    // A data worksheet for a served page: a new OPageDataEditItem in a worksheet frame of its
    // own, named lpszName, made current; in *ppItem. FALSE (nothing made) when its frame or
    // window cannot be made (cvd_notebook_doc_served_page.cpp).
    BOOL CreateDataEditWorksheet(LPCSTR lpszName, ODWDocItem** ppItem, BOOL bMakeVisible);
    // File/Close; a background notebook shown in a window hands the background role back to
    // the page-template notebook.
    void OnFileClose();
    // File/Templates: the current graph page takes the look of the template page the user
    // chooses (cvd_notebook_templates.cpp); enabled while a graph page is current.
    void OnFileTemplates();
    void OnUpdateFileTemplates(CCmdUI* pCmdUI);
    // Statistics/Linear Regression: the regression line of the current graph of the current
    // page (else of the first page that draws from the current worksheet), enabled while that
    // graph can take one (cvd_notebook_linear_regression.cpp).
    void OnLinearRegression();
    void OnUpdateLinearRegression(CCmdUI* pCmdUI);
    void OnHelpContents();
    void OnHelpSearch();
    void OnHelpTechnicalSupport();

    // --- State words.
    // Stores the new-notebook mark and answers the previous one.
    BOOL SetNewFlag(BOOL bValue);
    BOOL IsNewNotebook() const { return m_bNewNotebook; }
    BOOL IsEmbeddedPage() const { return m_bEmbeddedPage; }
    void SetEmbeddedPage(BOOL bValue) { m_bEmbeddedPage = bValue; }
    BOOL IsOle1Converted() const { return m_bOle1Converted; }
    void SetOle1Converted(BOOL bValue) { m_bOle1Converted = bValue; }
    BOOL IsConvertPending() const { return m_bConvertPending; }
    void SetConvertPending(BOOL bValue) { m_bConvertPending = bValue; }
    BOOL IsClassIdOverridden() const { return m_bClassIdOverridden; }

    // The product's IPersistFile: the class library's part, except that the class id the
    // storage recorded is reported while it overrides the server's.
    class XCVDPersistFile : public ole::InterfacePart<OCVDNotebookDoc, IPersistFile> {
    public:
        HRESULT GetClassID(CLSID* pClassID) override;
        HRESULT IsDirty() override;
        HRESULT Load(LPCOLESTR pszFileName, DWORD dwMode) override;
        HRESULT Save(LPCOLESTR pszFileName, BOOL fRemember) override;
        HRESULT SaveCompleted(LPCOLESTR pszFileName) override;
        HRESULT GetCurFile(LPOLESTR* ppszFileName) override;
    } m_xCVDPersistFile;

protected:
    // A notebook frame from the notebook template with its initial update, shown with
    // bMakeVisible; FALSE when none could be made.
    BOOL AddNotebookFrame(BOOL bMakeVisible);
    // The OLE1 streams of a converted object and the root's conversion mark are removed from
    // the root (after its contents were written), and the root committed when either went.
    void RemoveConversionMarks();

    BOOL m_bNewNotebook = TRUE;
    BOOL m_bEmbeddedPage = FALSE;
    BOOL m_bOpenedOnRequest = FALSE;
    BOOL m_bOle1Converted = FALSE;
    BOOL m_bConvertPending = FALSE;
    BOOL m_bClassIdOverridden = FALSE;

    DECLARE_MESSAGE_MAP()
};
