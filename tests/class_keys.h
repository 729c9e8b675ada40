#pragma once
// The registry keys of the program's document classes, as the registration writes them: the
// graph page and the notebook, and the classes of the program's earlier version.

namespace testing {

constexpr char kGraphKey[] = "CLSID\\{6E73CA00-CE63-11CF-B59C-0000929132CE}";
constexpr char kNotebookKey[] = "CLSID\\{6E73CA01-CE63-11CF-B59C-0000929132CE}";
constexpr char kEarlierGraphKey[] = "CLSID\\{3C4D90C0-9B23-11CE-A2AB-00AA00691A3F}";
constexpr char kEarlierNotebookKey[] = "CLSID\\{3C4D90C1-9B23-11CE-A2AB-00AA00691A3F}";

} // namespace testing
