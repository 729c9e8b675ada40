#pragma once
// Class factories and template servers: how the program makes its documents available to
// other programs as OLE objects, and the registry entries that announce them.
//
// Every COleObjectFactory joins one program-wide list when constructed and leaves it when
// destroyed. RegisterAll marks every factory of the list as running (other programs could now
// ask it for objects); UpdateRegistryAll writes each factory's class entries. A
// COleTemplateServer is the factory of a document template: ConnectTemplate ties it to the
// template and its class id, UpdateRegistry writes the entries of an embedding or in-place
// server under the template's program identifier and type name (document strings
// regFileTypeId and regFileTypeName).
//
// The entries live in the registry tree of platform/win (HKEY_CLASSES_ROOT):
//   <progid>                          = type name
//   <progid>\CLSID                    = {class id}
//   <progid>\Insertable               (servers)
//   CLSID\{class id}                  = type name
//   CLSID\{class id}\ProgID           = <progid>
//   CLSID\{class id}\LocalServer32    = <program path>
//   CLSID\{class id}\InprocHandler32  = "ole32.dll"
//   CLSID\{class id}\Insertable, \Verb\0 = "&Edit,0,2", \Verb\1 = "&Open,0,2" (servers)
//   CLSID\{class id}\MiscStatus       = "32" (in-place servers)

#include "platform/classlib/cmdtarget.h"
#include "platform/ole/guid.h"

class CDocTemplate;

// What UpdateRegistry writes.
enum OLE_APPTYPE { OAT_INPLACE_SERVER = 0, OAT_SERVER = 1, OAT_CONTAINER = 2, OAT_DISPATCH_OBJECT = 3 };

class COleObjectFactory : public CCmdTarget {
public:
    COleObjectFactory(REFCLSID clsid, CRuntimeClass* pRuntimeClass, BOOL bMultiInstance, LPCSTR lpszProgID);
    ~COleObjectFactory() override;

    // Registers every factory of the program (marks it running); TRUE when all succeeded.
    static BOOL RegisterAll();
    // Withdraws every registration.
    static void RevokeAll();
    // Writes the class entries of every factory; TRUE when all succeeded.
    static BOOL UpdateRegistryAll(BOOL bRegister = TRUE);

    BOOL Register();
    void Revoke();
    BOOL IsRegistered() const { return m_bRegistered; }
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

    // Ties the server to the template and its class id; bMultiInstance TRUE would start one
    // program per object.
    void ConnectTemplate(REFCLSID clsid, CDocTemplate* pDocTemplate, BOOL bMultiInstance);
    // Writes the server's entries (nAppType: OAT_INPLACE_SERVER or OAT_SERVER).
    void UpdateRegistry(OLE_APPTYPE nAppType = OAT_INPLACE_SERVER);
    BOOL UpdateRegistry(BOOL bRegister) override;
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

private:
    CDocTemplate* m_pDocTemplate = nullptr;
};
