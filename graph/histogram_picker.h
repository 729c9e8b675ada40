#pragma once
// OHistogramPicker: Statistics/Histogram. A graph job that picks a source column and an output
// column, the number of bins and a graph style; on Finish the source's frequencies go into the
// output column and the histogram graph of them is made.
//
// Steps: 4 the two columns, 13 the bin count, 2 the style. The chosen style (GetStyle) is one
// of the histogram styles below, not a graph style code.

#include "graph/graph_option.h"

// The histogram's styles, the item data of the style list.
enum : int {
    kHistogramVerticalBar = 0,
    kHistogramHorizontalBar = 1,
    kHistogramVerticalNeedle = 2,
    kHistogramHorizontalNeedle = 3,
    kHistogramVerticalStep = 4,
    kHistogramHorizontalStep = 5,
    kHistogramNoGraph = 6,
};

class OHistogramPicker : public OGraphOption {
public:
    OHistogramPicker();

    void GetCaption(CString& caption) override;
    UINT GetNextStep() override;
    UINT GetPreviousStep() override;
    // Next on the bin step with a count outside 1-1000 makes the count 10 and stays.
    UINT Advance(int direction) override;
    void GetChoiceTexts(CString& first, CString& second, CString& third, int choice) override;
    void GetPickEntryText(CString& text, int entry) override;
    // On the style step only; the job then takes the pickee view's data block.
    int CanFinish() override;
    // The counts always go into the output column.
    BOOL WritesColumns() override { return TRUE; }
    void FillChoiceList(CWnd* list) override;
    void ApplyChoiceList(CWnd* list) override;
    void ApplyFirstEdit(CWnd* edit) override;
    void LoadStepPicture(CBitmap& picture, LPARAM value) override;
    void GetStepInstruction(CString& instruction, LPARAM value) override;
    void GetStepHeading(CString& heading, LPARAM value) override;

    // The frequencies of the source written to the output column, then the graph of the
    // chosen style over them (owned by the caller); null for the style without a graph or when
    // the graph could not be made.
    OGraphObject* CreateGraph(OPageObject& page) override;
};
