// The program's one-shot registration ("/REGSERVER", "/UNREGSERVER"): the registry scripts
// beside the program install or remove its entries, keeping the entries of other software in
// a backup key meanwhile, the earlier version's classes are treated as the current ones, and
// the desktop learns the program and its files.
#include "app/class_ids.h"
#include "app/cvd_notebook_app.h"
#include "platform/classlib/globals.h"
#include "platform/ole/treat_as.h"
#include "platform/ui/message_box.h"
#include "platform/win/profile.h"
#include "platform/win/registry.h"
#include "util/registry_script.h"

#include <string>

namespace {

// "Unable to remove Corvida from the sytem registry.  %1 is either missing or invalid."
constexpr UINT kIdsUnregistrationFailed = 12023;
// "Unable to add Corvida to the sytem registry.  %1 is either missing or invalid."
constexpr UINT kIdsRegistrationFailed = 12024;

// The script files in the order they are processed, each with the key (under the root the
// script names: HKEY_CLASSES_ROOT in ours) that keeps the entries ours replaced.
struct KeyFile {
    const char* name;
    const char* backupKey;
};
constexpr KeyFile kKeyFiles[] = {
    {"CVD4.KEY", "CVD4.KeyBackup"},
    {"CVD32.KEY", "CVD4.32KeyBackup"},
    {"EMULATE.KEY", "CVD4.EmulateKeyBackup"},
};

// The current classes and the earlier version's classes they stand in for.
struct Emulation {
    const CLSID& current;
    const CLSID& earlier;
};
constexpr Emulation kEmulations[] = {
    {kEmbeddedPageClsid, kEarlierGraphObjectClsid},
    {kNotebookPageClsid, kEarlierNotebookPageClsid},
};

// What the "embedding" section of WIN.INI may still hold of the program.
constexpr const char* kEmbeddingSection = "embedding";
constexpr const char* kEmbeddingKeys[] = {"Ostrel.ONB.Page.1", "Ostrel.ONB.Page.2", "OstrelGraphicObject.1",
                                          "OstrelGraphicObject.2"};

// The script beside the program: the program's folder (the path up to its last separator,
// "\" or "/") and the script's name.
std::string ScriptPath(const std::string& program, const char* scriptFile) {
    const std::size_t separator = program.find_last_of("\\/");
    if (separator == std::string::npos)
        return scriptFile;
    return program.substr(0, separator + 1) + scriptFile;
}

bool ClassesRootHasKey(const char* path) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CLASSES_ROOT, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

} // namespace

BOOL OCVDNotebookApp::UpdateOleRegistration(BOOL bUnregister) {
    if (bUnregister)
        RemoveClassEmulation();
    CString program;
    AfxGetModuleShortFileName(m_hInstance, program);
    for (const KeyFile& file : kKeyFiles)
        if (!ProcessKeyFile(bUnregister, program, file.name, file.backupKey))
            return FALSE;
    if (!bUnregister) {
        SetClassEmulation();
        ClearCurrentClassEmulation();
    }
    return UpdateDesktopRegistration(bUnregister, TRUE);
}

int OCVDNotebookApp::ProcessKeyFile(BOOL bUnregister, LPCSTR lpszProgramPath, LPCSTR lpszScriptFile,
                                    LPCSTR lpszBackupKey) {
    const std::string script = ScriptPath(lpszProgramPath ? lpszProgramPath : "", lpszScriptFile);
    const LPCSTR parameters[] = {lpszProgramPath, nullptr};
    int result = 0;
    if (!bUnregister) {
        result = ApplyRegistryScript(script.c_str(), parameters, kRegistrySave, lpszBackupKey);
        if (result)
            result = ApplyRegistryScript(script.c_str(), parameters, kRegistryWrite, lpszBackupKey);
    } else {
        // Entries that are missing or no longer the program's are left to whoever has them.
        if (!ApplyRegistryScript(script.c_str(), parameters, kRegistryCheck, nullptr))
            return 1;
        for (const char* key : kEmbeddingKeys)
            ::WriteProfileString(kEmbeddingSection, key, nullptr);
        result = ApplyRegistryScript(script.c_str(), parameters, kRegistryRemove, nullptr);
        // Entries that a start of the program wrote without registering first have no
        // backup: with nothing saved there is nothing to restore.
        if (result && ClassesRootHasKey(lpszBackupKey))
            result = ApplyRegistryScript(script.c_str(), parameters, kRegistryRestore, lpszBackupKey);
    }
    if (!result) {
        CString message;
        AfxFormatString1(message, bUnregister ? kIdsUnregistrationFailed : kIdsRegistrationFailed,
                         script.c_str());
        AfxMessageBox(message, MB_OK);
    }
    return result;
}

void OCVDNotebookApp::SetClassEmulation() {
    for (const Emulation& emulation : kEmulations)
        CoTreatAsClass(emulation.earlier, emulation.current);
}

void OCVDNotebookApp::ClearCurrentClassEmulation() {
    for (const Emulation& emulation : kEmulations)
        CoTreatAsClass(emulation.current, CLSID_NULL);
}

void OCVDNotebookApp::RemoveClassEmulation() {
    for (const Emulation& emulation : kEmulations) {
        CLSID emulating{};
        if (SUCCEEDED(CoGetTreatAsClass(emulation.earlier, &emulating)) && emulating == emulation.current)
            CoTreatAsClass(emulation.earlier, emulation.earlier);
    }
}
