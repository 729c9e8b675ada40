// The sibling program's graph request text: the notebook path before the first "-N" and the
// page name after it, without the blanks around the mark; a path that holds "-N" itself is
// found when it names a file.
#include "app/main_frame.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

namespace {

struct RequestText {
    const char* text;
    std::optional<ExternalGraphRequest> request;
    std::set<std::string> files = {};
};

class ExternalRequestText : public testing::TestWithParam<RequestText> {};

TEST_P(ExternalRequestText, SplitsAtTheFirstPageMark) {
    const auto isFile = [](const std::string& path) { return GetParam().files.count(path) > 0; };
    EXPECT_EQ(ParseExternalGraphRequest(GetParam().text, isFile), GetParam().request)
        << "\"" << GetParam().text << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ExternalRequestText,
    testing::Values(
        RequestText{"/data/Run.ONB   -N  Graph Page 1",
                    ExternalGraphRequest{"/data/Run.ONB", "Graph Page 1"}},
        RequestText{"/data/Run.ONB-NPage", ExternalGraphRequest{"/data/Run.ONB", "Page"}},
        // Blanks inside the path and the name stay; only those at the mark go.
        RequestText{"/my data/Run.ONB \t-N\t Page  2 ", ExternalGraphRequest{"/my data/Run.ONB", "Page  2 "}},
        // The first mark divides; a later one belongs to the page name.
        RequestText{"/a/b.ONB -N x -N y", ExternalGraphRequest{"/a/b.ONB", "x -N y"}},
        // A path holding the mark is divided where the path is a file.
        RequestText{"/data/Run-Nov/b.ONB -N Page",
                    ExternalGraphRequest{"/data/Run-Nov/b.ONB", "Page"},
                    {"/data/Run-Nov/b.ONB"}},
        RequestText{"/t/a-N1/b-N2/c.ONB -N x -N y",
                    ExternalGraphRequest{"/t/a-N1/b-N2/c.ONB", "x -N y"},
                    {"/t/a-N1/b-N2/c.ONB", "/t/a-N1/b-N2/c.ONB -N x"}},
        // When no division names a file, the first mark divides.
        RequestText{"/data/Run-Nov/b.ONB -N Page", ExternalGraphRequest{"/data/Run", "ov/b.ONB -N Page"}},
        // An empty page name is still a request.
        RequestText{"/a/b.ONB -N", ExternalGraphRequest{"/a/b.ONB", ""}},
        // No mark, or no path before it: no request.
        RequestText{"/data/Run.ONB Graph Page 1", std::nullopt}, RequestText{"  -N Page", std::nullopt},
        RequestText{"", std::nullopt}));

} // namespace
