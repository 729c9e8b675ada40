#pragma once
// Class factories and template servers: how the program makes its documents available to
// other programs as OLE objects, and the registry entries that announce them.
//
// Every COleObjectFactory joins one program-wide list when constructed and leaves it when
// destroyed. RegisterAll marks every factory of the list that has a class id as running
// (other programs could now ask it for objects); UpdateRegistryAll writes each such factory's
// class entries. A COleTemplateServer is the factory of a document template: ConnectTemplate
// ties it to the template and its class id, UpdateRegistry writes the entries of an embedding
// or in-place server under the template's program identifier and type name (document strings
// regFileTypeId and regFileTypeName). A plain factory is announced as an automation object
// under its program identifier, which is also its type name; one without a program
// identifier is not announced.
//
// Factories are static objects of the program, built before the QApplication: nothing of Qt
// in their construction or destruction.
//
// The entries live in the registry tree of platform/win (HKEY_CLASSES_ROOT):
//   <progid>                          = type name
//   <progid>\CLSID                    = {class id}
//   <progid>\Insertable               (servers)
//   CLSID\{class id}                  = type name
//   CLSID\{class id}\ProgID           = <progid>
//   CLSID\{class id}\LocalServer32    = <program path> (AfxGetModuleShortFileName)
//   CLSID\{class id}\InprocHandler32  = "ole32.dll" (servers)
//   CLSID\{class id}\Insertable, \Verb\0 = "&Edit,0,2", \Verb\1 = "&Open,0,2" (servers)
//   CLSID\{class id}\MiscStatus       = "32" (in-place servers)
// Removing the entries (UpdateRegistry(FALSE)) deletes these keys from the leaves up; a key
// that still holds keys of other software stays.

#include "platform/classlib/cmdtarget.h"
#include "platform/classlib/string.h"
#include "platform/ole/guid.h"

#include <string>

class CDocTemplate;

// What UpdateRegistry writes.
enum OLE_APPTYPE { OAT_INPLACE_SERVER = 0, OAT_SERVER = 1, OAT_CONTAINER = 2, OAT_DISPATCH_OBJECT = 3 };

class COleObjectFactory : public CCmdTarget {
public:
    COleObjectFactory(REFCLSID clsid, CRuntimeClass* pRuntimeClass, BOOL bMultiInstance, LPCSTR lpszProgID);
    ~COleObjectFactory() override;

    // Registers every factory of the program that has a class id (marks it running); TRUE
    // when all succeeded.
    static BOOL RegisterAll();
    // Withdraws every registration.
    static void RevokeAll();
    // Writes (or with FALSE removes) the class entries of every factory that has a class id;
    // TRUE when all succeeded.
    static BOOL UpdateRegistryAll(BOOL bRegister = TRUE);

    // FALSE for a factory without a class id.
    BOOL Register();
    void Revoke();
    BOOL IsRegistered() const { return m_bRegistered; }
    // Writes the automation-object entries (bRegister FALSE: removes them). FALSE without a
    // class id or when the tree refuses a change.
    virtual BOOL UpdateRegistry(BOOL bRegister = TRUE);
    REFCLSID GetClassID() const { return m_clsid; }
    BOOL IsMultiInstance() const { return m_bMultiInstance; }
    LPCSTR GetProgID() const { return m_strProgID.c_str(); }

protected:
    CLSID m_clsid{};
    CRuntimeClass* m_pRuntimeClass = nullptr;
    BOOL m_bMultiInstance = FALSE;
    BOOL m_bRegistered = FALSE;
    std::string m_strProgID;
};

class COleTemplateServer : public COleObjectFactory {
public:
    COleTemplateServer();

    // Ties the server to the template and its class id (the template's attached factory);
    // bMultiInstance TRUE would start one program per object. The program identifier is the
    // template's regFileTypeId.
    void ConnectTemplate(REFCLSID clsid, CDocTemplate* pDocTemplate, BOOL bMultiInstance);
    // Writes the server's entries (nAppType: OAT_INPLACE_SERVER or OAT_SERVER; the other
    // kinds write the automation-object entries under the template's names).
    void UpdateRegistry(OLE_APPTYPE nAppType = OAT_INPLACE_SERVER);
    // Writes the entries of the kind last written (an in-place server at first), or removes
    // them. FALSE when not connected or when the tree refuses a change.
    BOOL UpdateRegistry(BOOL bRegister) override;
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

private:
    BOOL WriteEntries(OLE_APPTYPE nAppType, BOOL bRegister);

    CDocTemplate* m_pDocTemplate = nullptr;
    OLE_APPTYPE m_nAppType = OAT_INPLACE_SERVER;
};

// The program file of a module as other programs start it (on Windows its short name): its
// full path (platform/win's GetModuleFileName; the program's module is the program in its
// folder).
void AfxGetModuleShortFileName(HINSTANCE hInst, CString& strShortName);
