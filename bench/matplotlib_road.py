"""The user road benchmark's comparison: matplotlib reads the CSV file of 16 column pairs with
numpy.loadtxt and writes the scatter of every pair (hollow squares, a colour each, a legend)
as a PNG file: at matplotlib's own figure size and resolution, or, when a width and a height
in pixels are given, at that size and 300 dots per inch.

usage: matplotlib_road.py data.csv picture.png [width height]
"""
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy  # noqa: E402

DPI = 300


def main():
    source, picture = sys.argv[1], sys.argv[2]
    data = numpy.loadtxt(source, delimiter=",", skiprows=1)
    if len(sys.argv) > 4:
        width, height = int(sys.argv[3]), int(sys.argv[4])
        figure, axes = plt.subplots(figsize=(width / DPI, height / DPI), dpi=DPI)
    else:
        figure, axes = plt.subplots()
    for pair in range(data.shape[1] // 2):
        axes.scatter(data[:, 2 * pair], data[:, 2 * pair + 1], marker="s", facecolors="none",
                     edgecolors="C%d" % (pair % 10), label="Plot %d" % (pair + 1))
    axes.legend()
    figure.savefig(picture, dpi=figure.dpi)


if __name__ == "__main__":
    main()
