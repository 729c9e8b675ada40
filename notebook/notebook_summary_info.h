#pragma once
// CNotebookSummaryInfo: the summary every notebook entry but a section carries: title, type
// text, author, description, and the creation and last-save times as text. Stored in the
// entry's "ONBSummaryInformation" stream (and the root's for the notebook as a whole), and
// for the notebook also written as the standard summary-information property set.
//
// Stored form: six archived strings, title, type, created, modified, author, description.
// A notebook of minor version below 4 holds only the description.

#include "platform/classlib/object.h"
#include "platform/classlib/string.h"
#include "platform/ole/hresult.h"

class CArchive;
struct IStream;

// The keywords of the standard property set of every notebook this program writes.
inline constexpr const char* kSummaryKeywords = "Corvida Tessara";
// The first notebook minor version whose summary stream holds all six strings.
inline constexpr WORD kFirstFullSummaryMinor = 4;

class CNotebookSummaryInfo : public CObject {
public:
    // The summary of a new entry of the kind: title = name, type text by kind, created and
    // modified the local time now (C library "%c"); for a section nothing else, for other
    // kinds the author from the profile ("Application"/"Author", default " ") and the type
    // text as description.
    CNotebookSummaryInfo(int kind, const CString& name);

    // Storing first sets modified to the time now. Loading reads all six strings when the
    // archive's notebook (its document) has minor version 4 or more, else only the
    // description; without a notebook all six.
    void Serialize(CArchive& ar) override;

    // Writes the standard summary-information property set: author, title, comments (the
    // description) and the keywords "Corvida Tessara". The stream's failure code, else S_OK.
    virtual HRESULT WritePropertySet(IStream* stream) const;

    // The type text of an entry kind (string ids 10030, 10031, 10016, 437, 485, 10015; 438
    // for an unknown kind).
    static CString TypeText(int kind);
    // The time now as the summary shows it.
    static CString TimeText();

    CString m_strTitle;
    CString m_strType;
    CString m_strAuthor;
    CString m_strDescription;
    CString m_strCreated;
    CString m_strModified;
};
