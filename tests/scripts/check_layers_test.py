#!/usr/bin/python3
"""The layering check, case by case: (source, include line, allowed) on a small tree made for
the table, so that each case shows the file the compiler would read, however it is spelled."""
import os
import pathlib
import runpy
import tempfile
import types
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check-layers"
# The script's functions, read without running its check of the tree.
check_layers = types.SimpleNamespace(**runpy.run_path(str(SCRIPT)))

# The files of the tree the cases read.
FILES = [
    "platform/win/winapi.h",
    "types/cell_value.h",
    "engines/entry.h",
    "engines/curvefit/curvefit_api.h",
    "engines/curvefit/curve_fit.h",
    "engines/curvefit/fit.cpp",
    "engines/xformeval/xformeval_api.h",
    "engines/xformeval/evaluator.h",
    "engines/xformeval/numeric/expression.h",
    "engines/xformeval/numeric/names_api.h",
    "engines/curvefit/numeric/fit_text.h",
    "engines/curvefit/numeric/fit_program.cpp",
    "engines/ttester/numeric/t_test.cpp",
    "engines/sheetgrid/sheetgrid_api.h",
    "engines/sheetgrid/sheet_table.h",
    "engines/sheetio/sheet_stream.cpp",
    "engines/pagewin/pagewin_api.h",
    "engines/pagewin/model/object_store.h",
    "engines/pagewin/model/attribute_codes_api.h",
    "engines/pagewin/window/page_window.h",
    "engines/pagewin/io/page_stream.h",
    "engines/pagewin/render/page_painter.cpp",
    "engines/pagewin/render/line_sets.h",
    "filters/import_filter_api.h",
    "filters/impfilter/reader.h",
    "util/message_box.h",
    "worksheet/dw_item_view.cpp",
    "graph/graph_helpers.h",
    "app/main_frame.h",
    "app/toolbars_dlg.h",
    "tests/engines/grid_fixture.h",
]
# A link inside one engine's folder to another engine's private header.
LINKS = {"engines/sheetio/alias.h": "../sheetgrid/sheet_table.h"}

CASES = [
    # The bottom layers stay at the bottom; headers outside the tree are not judged.
    ("platform/win/window.cpp", '#include "platform/win/winapi.h"', True),
    ("platform/win/window.cpp", '#include "types/cell_value.h"', True),
    ("platform/win/window.cpp", '#include "engines/entry.h"', False),
    ("platform/win/window.cpp", "#include <engines/entry.h>", False),
    ("platform/win/window.cpp", "#include <QWidget>", True),
    ("platform/win/window.cpp", "#include <vector>", True),
    ("types/cell_value.cpp", '#include "util/message_box.h"', False),
    # An engine reads its own folder, the bottom layers and public headers only, however the
    # path to another engine's private header is written.
    ("engines/sheetio/sheet_stream.cpp", '#include "engines/sheetio/sheet_stream.h"', True),
    ("engines/sheetio/sheet_stream.cpp", '#include "sheet_stream.h"', True),
    ("engines/sheetio/sheet_stream.cpp", '#include "engines/sheetgrid/sheetgrid_api.h"', True),
    ("engines/sheetio/sheet_stream.cpp", '#include "engines/entry.h"', True),
    ("engines/sheetio/sheet_stream.cpp", "#include <Eigen/Core>", True),
    ("engines/sheetio/sheet_stream.cpp", '#include "engines/sheetgrid/sheet_table.h"', False),
    ("engines/sheetio/sheet_stream.cpp", "#include <engines/sheetgrid/sheet_table.h>", False),
    ("engines/sheetio/sheet_stream.cpp", '#include "../sheetgrid/sheet_table.h"', False),
    ("engines/sheetio/sheet_stream.cpp", '#include "engines/sheetio/../sheetgrid/sheet_table.h"', False),
    ("engines/sheetio/sheet_stream.cpp", "#include <engines/sheetio/../sheetgrid/sheet_table.h>", False),
    ("engines/sheetio/sheet_stream.cpp", '#include "./../sheetgrid/sheet_table.h"', False),
    ("engines/sheetio/sheet_stream.cpp", '#include "alias.h"', False),
    ("engines/sheetio/sheet_stream.cpp", '#include "../../../../etc/passwd"', False),
    ("engines/sheetio/sheet_stream.cpp", "#include SHEETIO_PRIVATE_HEADER", False),
    ("engines/sheetio/sheet_stream.cpp", '#include "util/message_box.h"', False),
    ("engines/sheetio/sheet_stream.cpp", '#include "worksheet/dw_item_view.h"', False),
    # The curve fitter is built on the evaluator and reads its headers; no other engine does,
    # and the evaluator does not read the fitter's.
    ("engines/curvefit/fit.cpp", '#include "engines/xformeval/evaluator.h"', True),
    ("engines/curvefit/fit.cpp", '#include "../xformeval/evaluator.h"', True),
    ("engines/sheetio/sheet_stream.cpp", '#include "engines/xformeval/evaluator.h"', False),
    ("engines/xformeval/evaluator.cpp", '#include "engines/curvefit/curve_fit.h"', False),
    ("filters/impfilter/reader.cpp", '#include "filters/import_filter_api.h"', True),
    ("filters/impfilter/reader.cpp", '#include "reader.h"', True),
    ("filters/impfilter/reader.cpp", '#include "engines/pagewin/pagewin_api.h"', True),
    ("filters/impfilter/reader.cpp", '#include "engines/pagewin/model/object_store.h"', False),
    # A public header includes only public headers, not its own engine's private ones.
    ("engines/curvefit/curvefit_api.h", '#include "engines/entry.h"', True),
    ("engines/curvefit/curvefit_api.h", '#include "platform/win/winapi.h"', True),
    ("engines/curvefit/curvefit_api.h", '#include "engines/xformeval/xformeval_api.h"', True),
    ("engines/curvefit/curvefit_api.h", "#include <string>", True),
    ("engines/curvefit/curvefit_api.h", '#include "engines/curvefit/curve_fit.h"', False),
    ("engines/curvefit/curvefit_api.h", '#include "curve_fit.h"', False),
    ("engines/curvefit/curvefit_api.h", "#include <engines/curvefit/curve_fit.h>", False),
    ("engines/pagewin/model/attribute_codes_api.h", '#include "engines/pagewin/pagewin_api.h"', True),
    ("engines/pagewin/model/attribute_codes_api.h", '#include "object_store.h"', False),
    # The page renderers read the model and the public headers, never the window or the files.
    ("engines/pagewin/render/page_painter.cpp", '#include "engines/pagewin/model/object_store.h"', True),
    ("engines/pagewin/render/page_painter.cpp", '#include "../model/object_store.h"', True),
    ("engines/pagewin/render/page_painter.cpp", '#include "line_sets.h"', True),
    ("engines/pagewin/render/page_painter.cpp", '#include "engines/pagewin/pagewin_api.h"', True),
    ("engines/pagewin/render/page_painter.cpp", '#include "engines/pagewin/window/page_window.h"', False),
    ("engines/pagewin/render/page_painter.cpp", '#include "../io/page_stream.h"', False),
    ("engines/pagewin/window/page_window.cpp", '#include "engines/pagewin/io/page_stream.h"', True),
    ("engines/pagewin/window/page_window.cpp", '#include "../render/line_sets.h"', True),
    # The numbers build without the platform: types/, their own numeric folder and that of an
    # engine they are built on, nothing else of any engine, not even a public header.
    ("engines/curvefit/numeric/fit_program.cpp", '#include "types/utf8.h"', True),
    ("engines/curvefit/numeric/fit_program.cpp", '#include "fit_text.h"', True),
    ("engines/curvefit/numeric/fit_program.cpp", '#include "engines/xformeval/numeric/expression.h"', True),
    ("engines/curvefit/numeric/fit_program.cpp", '#include "../../xformeval/numeric/names_api.h"', True),
    ("engines/curvefit/numeric/fit_program.cpp", "#include <Eigen/Core>", True),
    ("engines/curvefit/numeric/fit_program.cpp", '#include "platform/win/winapi.h"', False),
    ("engines/curvefit/numeric/fit_program.cpp", "#include <platform/win/winapi.h>", False),
    ("engines/curvefit/numeric/fit_program.cpp", '#include "../curve_fit.h"', False),
    ("engines/curvefit/numeric/fit_program.cpp", '#include "engines/curvefit/curvefit_api.h"', False),
    ("engines/curvefit/numeric/fit_program.cpp", '#include "engines/entry.h"', False),
    ("engines/curvefit/numeric/fit_program.cpp", '#include "engines/xformeval/evaluator.h"', False),
    ("engines/ttester/numeric/t_test.cpp", '#include "engines/xformeval/numeric/expression.h"', False),
    ("engines/xformeval/numeric/expression.h", '#include "names_api.h"', True),
    ("engines/xformeval/numeric/expression.h", '#include "engines/curvefit/numeric/fit_text.h"', False),
    ("engines/curvefit/curve_fit.h", '#include "engines/curvefit/numeric/fit_text.h"', True),
    # util sits on the bottom layers.
    ("util/message_box.cpp", '#include "util/message_box.h"', True),
    ("util/message_box.cpp", '#include "graph/graph_helpers.h"', False),
    # Subsystems: each other, public engine headers, the application hub.
    ("worksheet/dw_item_view.cpp", '#include "graph/graph_helpers.h"', True),
    ("worksheet/dw_item_view.cpp", '#include "../graph/graph_helpers.h"', True),
    ("worksheet/dw_item_view.cpp", '#include "engines/pagewin/pagewin_api.h"', True),
    ("worksheet/dw_item_view.cpp", '#include "engines/pagewin/model/object_store.h"', False),
    ("worksheet/dw_item_view.cpp", '#include "app/main_frame.h"', True),
    ("worksheet/dw_item_view.cpp", '#include "app/toolbars_dlg.h"', False),
    ("worksheet/dw_item_view.cpp", "#include <app/toolbars_dlg.h>", False),
    ("worksheet/dw_item_view.cpp", '#include "../app/toolbars_dlg.h"', False),
    # The program's top, tests and tools include anything.
    ("app/main_frame.cpp", '#include "app/toolbars_dlg.h"', True),
    ("app/main_frame.cpp", '#include "engines/pagewin/model/object_store.h"', True),
    ("tests/engines/grid_test.cpp", '#include "engines/xformeval/evaluator.h"', True),
    ("tests/engines/grid_test.cpp", '#include "grid_fixture.h"', True),
]


class CheckLayersTable(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        root = pathlib.Path(cls.folder.name)
        for name in FILES:
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text("")
        for name, points_to in LINKS.items():
            os.symlink(points_to, root / name)
        cls.tree = check_layers.Tree(root)

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def test_each_include_is_judged_by_the_file_it_reaches(self):
        for source, line, expected in CASES:
            with self.subTest(source=source, include=line):
                wrong = check_layers.wrong_includes(self.tree, source, line + "\n")
                self.assertEqual(not wrong, expected, f"{source}: {line} -> {wrong}")

    def test_comments_after_an_include_do_not_hide_it(self):
        for line in ('#include "../sheetgrid/sheet_table.h" // the sheets',
                     "  #  include <engines/sheetgrid/sheet_table.h> /* the sheets */"):
            with self.subTest(include=line):
                wrong = check_layers.wrong_includes(self.tree, "engines/sheetio/sheet_stream.cpp", line + "\n")
                self.assertEqual(len(wrong), 1)
                self.assertEqual(wrong[0][1], "engines/sheetgrid/sheet_table.h")

    def test_every_include_of_a_file_is_read(self):
        text = "\n".join([
            '#include "engines/sheetgrid/sheetgrid_api.h"',
            "#include <vector>",
            '#include "../sheetgrid/sheet_table.h"',
            "int x;",
            "#include <engines/pagewin/window/page_window.h>",
        ])
        wrong = check_layers.wrong_includes(self.tree, "engines/sheetio/sheet_stream.cpp", text)
        self.assertEqual([target for _, target in wrong],
                         ["engines/sheetgrid/sheet_table.h", "engines/pagewin/window/page_window.h"])


if __name__ == "__main__":
    unittest.main()
