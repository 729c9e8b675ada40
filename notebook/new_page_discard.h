#pragma once
// Taking back a graph page made moments ago, when what it was made for failed: the page item
// closes and its entry and sub-storage leave the notebook, so nothing half-made stays.

class ONotebookDoc;
class ONotebookItem;

void DiscardNewPage(ONotebookDoc& notebook, ONotebookItem* page);
