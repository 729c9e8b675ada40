// What the regression session makes of the program's notices: a regression entry taken while
// it runs, the chosen equation's text changed under it, its fit item and its library going.

#include "regression/regression_session.h"

#include "engines/curvefit/curve_fit.h"
#include "engines/curvefit/curvefit_api.h"
#include "engines/xformeval/numeric/column_source.h"
#include "notebook/notebook_doc.h"
#include "regression/fit_doc_item.h"
#include "regression/standard_equations.h"

#include "platform/classlib/globals.h"
#include "platform/classlib/testing/session.h"
#include "platform/classlib/winapp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Notebook : public ONotebookDoc {
public:
    Notebook() { m_bAutoDelete = FALSE; }
};

class SessionNotices : public testing::Session {
protected:
    void SetUp() override {
        Session::SetUp();
        auto open = curvefit::Entry<curvefit::Ordinal::Open>();
        ASSERT_NE(open, nullptr);
        ASSERT_EQ(open(&fit, AfxGetInstanceHandle(), 0, 1), curvefit::kDone);
        // No library is found where the profile looks for one.
        app.WriteProfileString("Application", "FitTemplateFile", "/nonexistent/none.OFL");
        for (Notebook* doc : {&first, &second})
            ASSERT_TRUE(doc->OnNewDocument());
        line = AddEquation(first, "Line", StandardEquations().front().text);
        other = AddEquation(first, "Other", StandardEquations().front().text);
        elsewhere = AddEquation(second, "Elsewhere", StandardEquations().front().text);
    }
    void TearDown() override {
        for (Notebook* doc : {&first, &second})
            doc->OnCloseDocument();
        if (auto close = curvefit::Entry<curvefit::Ordinal::Close>())
            close(fit, 0);
        app.WriteProfileString("Application", "FitTemplateFile", nullptr);
        app.WriteProfileString("Recent Fit Library List", nullptr, nullptr);
        app.WriteProfileString("Nonlinear Regression", nullptr, nullptr);
        Session::TearDown();
    }
    static OFitDocItem* AddEquation(Notebook& doc, const char* name, const std::string& text) {
        OFitDocItem* item = nullptr;
        EXPECT_TRUE(doc.AddFitItem(name, "Fits", TRUE, &item, TRUE, FALSE));
        if (item)
            item->SetFitText(text);
        return item;
    }
    // The session's equation fitted to y = 1 + 3x.
    void Fit(ORegressionSession& session) {
        session.SetStep(kFitEquationStep);
        ASSERT_EQ(session.Advance(1), kColumnStep);
        curvefit::FindFit(fit)->SetColumns(&columns);
        session.SetPickedColumns({1, 0});
        ASSERT_EQ(session.Advance(1), kFitRunStep);
        ASSERT_TRUE(session.GetFitOutcome().usable) << session.GetFitOutcome().message;
    }

    CWinApp app;
    WORD fit = 0;
    Notebook first;
    Notebook second;
    OFitDocItem* line = nullptr;
    OFitDocItem* other = nullptr;
    OFitDocItem* elsewhere = nullptr;
    xformeval::MemoryColumnSource columns{{{4, 7, 10, 13}, {1, 2, 3, 4}}};
};

} // namespace

// An entry opened while the session runs makes its notebook the library and it the equation;
// the same entry again keeps the fit it has.
TEST_F(SessionNotices, AnOpenedEntryBecomesTheEquationOfItsNotebook) {
    ORegressionSession session(fit, nullptr);
    ASSERT_EQ(session.GetStep(), kFitLibraryStep);
    ASSERT_EQ(session.GetLibraryDocument(), nullptr);
    session.TakeFitItem(line);
    EXPECT_EQ(session.GetLibraryDocument(), &first);
    EXPECT_EQ(session.GetFitItem(), line);
    EXPECT_STREQ(session.GetSectionName(), "Fits");
    EXPECT_STREQ(session.GetEquationName(), "Line");
    ASSERT_EQ(session.GetEquations().size(), 2u);
    EXPECT_EQ(session.GetNextStep(), kFitEquationChoiceStep) << "a library is chosen";
    Fit(session);
    session.TakeFitItem(line);
    EXPECT_TRUE(session.GetFitOutcome().usable);

    session.TakeFitItem(elsewhere);
    EXPECT_EQ(session.GetLibraryDocument(), &second);
    EXPECT_STREQ(session.GetEquationName(), "Elsewhere");
    ASSERT_EQ(session.GetEquations().size(), 1u);
    EXPECT_FALSE(session.GetFitOutcome().usable) << "another equation has no fit yet";
}

// The chosen equation's text changed (in another window): its variables are read again and
// the fit of the old text no longer counts. The same text written back, or another item
// changed, changes nothing.
TEST_F(SessionNotices, AChangedEquationIsReadAgainAndItsFitNoLongerHolds) {
    ORegressionSession session(fit, line);
    Fit(session);
    const std::string text = line->GetFitText();

    other->SetFitText("[Variables]\r\nu = col(1)\r\n");
    EXPECT_FALSE(session.OnFitItemChanged(other));
    elsewhere->SetFitText("[Variables]\r\nu = col(1)\r\n");
    EXPECT_FALSE(session.OnFitItemChanged(elsewhere)) << "an equation of the same name elsewhere";
    line->SetFitText(text);
    EXPECT_FALSE(session.OnFitItemChanged(line));
    EXPECT_TRUE(session.GetFitOutcome().usable);

    std::string renamed = text;
    for (std::string::size_type at; (at = renamed.find("y")) != std::string::npos;)
        renamed.replace(at, 1, "w");
    line->SetFitText(renamed);
    EXPECT_TRUE(session.OnFitItemChanged(line));
    EXPECT_EQ(session.GetVariableNames(), (std::vector<std::string>{"x", "w"}));
    EXPECT_FALSE(session.GetFitOutcome().usable);
    EXPECT_EQ(session.CanFinish(), 0);
}

// The session's fit item or its notebook going: the session forgets the item, the library and
// the equation and is back on the library step; another item or notebook going is not its
// business.
TEST_F(SessionNotices, TheItemOrTheLibraryGoingLeavesTheLibraryStep) {
    struct Going {
        const char* what;
        bool item; // else the notebook goes
    };
    for (const Going& going : {Going{"the item", true}, Going{"the notebook", false}}) {
        SCOPED_TRACE(going.what);
        ORegressionSession session(fit, line);
        Fit(session);
        EXPECT_FALSE(session.OnFitItemDestroyed(other));
        EXPECT_FALSE(session.OnNotebookGone(&second));
        EXPECT_EQ(session.GetLibraryDocument(), &first);
        EXPECT_TRUE(going.item ? session.OnFitItemDestroyed(line) : session.OnNotebookGone(&first));
        EXPECT_EQ(session.GetStep(), kFitLibraryStep);
        EXPECT_EQ(session.GetFitItem(), nullptr);
        EXPECT_EQ(session.GetLibraryDocument(), nullptr);
        EXPECT_TRUE(session.GetLibraryPath().IsEmpty());
        EXPECT_TRUE(session.GetEquations().empty());
        EXPECT_TRUE(session.GetEquationName().IsEmpty());
        EXPECT_EQ(session.GetNextStep(), 0u);
        std::string text;
        EXPECT_FALSE(session.GetEquationText(text));
        // Told twice, the session has nothing more to forget.
        EXPECT_FALSE(session.OnNotebookGone(&first));
        EXPECT_FALSE(session.OnFitItemDestroyed(line));
    }
}
