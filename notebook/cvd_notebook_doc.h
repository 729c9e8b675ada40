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

// Help contexts of the notebook's help commands.
inline constexpr ULONG_PTR kHelpContentsContext = 1000;
inline constexpr ULONG_PTR kHelpTechnicalSupportContext = 1106;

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
    // File/Close; a background notebook shown in a window hands the background role back to
    // the page-template notebook.
    void OnFileClose();
    // File/Templates: the current graph page takes the look of the template page the user
    // chooses (cvd_notebook_templates.cpp); enabled while a graph page is current.
    void OnFileTemplates();
    void OnUpdateFileTemplates(CCmdUI* pCmdUI);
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
    class XCVDPersistFile : public IPersistFile {
    public:
        HRESULT QueryInterface(REFIID iid, void** ppvObj) override;
        ULONG AddRef() override;
        ULONG Release() override;
        HRESULT GetClassID(CLSID* pClassID) override;
        HRESULT IsDirty() override;
        HRESULT Load(LPCOLESTR pszFileName, DWORD dwMode) override;
        HRESULT Save(LPCOLESTR pszFileName, BOOL fRemember) override;
        HRESULT SaveCompleted(LPCOLESTR pszFileName) override;
        HRESULT GetCurFile(LPOLESTR* ppszFileName) override;

        OCVDNotebookDoc* m_pThis = nullptr;
    } m_xCVDPersistFile;

protected:
    BOOL m_bNewNotebook = TRUE;
    BOOL m_bEmbeddedPage = FALSE;
    BOOL m_bOpenedOnRequest = FALSE;
    BOOL m_bOle1Converted = FALSE;
    BOOL m_bConvertPending = FALSE;
    BOOL m_bClassIdOverridden = FALSE;

    DECLARE_MESSAGE_MAP()
};
