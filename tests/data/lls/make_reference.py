#!/usr/bin/env python3
"""Writes the linear least-squares reference problems of the curve fitter's accuracy test.

Each problem's data are made here from fixed formulas (a pseudo-random noise of a plain
congruential generator, so that the files can be made again bit for bit) and rounded to the
decimals written. The reference values are the exact least-squares solution of the data as
written, computed with mpmath at 80 significant digits through the normal equations, and
printed to 17 significant digits: parameters, their standard errors, the residual standard
deviation and R^2 (about the mean for a model with a constant term, about zero without one).

File layout (one problem per file, whitespace separated):
    model <fit-text model over the parameters and the variables x1..xk, y, w>
    parameters <names, in order>
    starts <initial value expressions, in order>
    constant <1 or 0>
    weighted <1 or 0>
    columns <k: the number of regressor columns>
    rows <n>
    <n lines: x1 .. xk y [w]>
    certified <name> <value> <standard error>      (one line per parameter)
    residual_sd <value>
    r_squared <value>
"""

import mpmath
import os

mpmath.mp.dps = 80

HERE = os.path.dirname(os.path.abspath(__file__))


class Noise:
    """A plain linear congruential generator: uniform numbers in [-1, 1)."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 6364136223846793005 + 1442695040888963407) % 2**64
        return (self.state >> 11) / 2.0**52 - 1.0


def fmt(value, decimals):
    return f"{value:.{decimals}f}"


def solve(rows, columns, constant_model, weighted):
    """rows: list of (regressors (mpf), y, w); columns: functions of the regressors giving the
    design's columns (mpf). Returns parameters, standard errors, residual sd, R^2."""
    n = len(rows)
    p = len(columns)
    design = [[f(r[0]) for f in columns] for r in rows]
    ys = [r[1] for r in rows]
    ws = [r[2] for r in rows]
    ata = mpmath.matrix(p, p)
    aty = mpmath.matrix(p, 1)
    for i in range(n):
        for a in range(p):
            aty[a] += ws[i] * design[i][a] * ys[i]
            for b in range(p):
                ata[a, b] += ws[i] * design[i][a] * design[i][b]
    beta = mpmath.lu_solve(ata, aty)
    inverse = ata ** -1
    rss = mpmath.mpf(0)
    for i in range(n):
        fitted = sum(design[i][a] * beta[a] for a in range(p))
        rss += ws[i] * (ys[i] - fitted) ** 2
    dof = n - p
    s2 = rss / dof
    errors = [mpmath.sqrt(s2 * inverse[a, a]) for a in range(p)]
    if constant_model:
        mean = sum(ws[i] * ys[i] for i in range(n)) / sum(ws)
        total = sum(ws[i] * (ys[i] - mean) ** 2 for i in range(n))
    else:
        total = sum(ws[i] * ys[i] ** 2 for i in range(n))
    r2 = 1 - rss / total
    return [beta[a] for a in range(p)], errors, mpmath.sqrt(s2), r2


def write(name, model, names, starts, constant_model, weighted, table, columns):
    """table: list of lists of decimal strings (regressors, y, [w])."""
    k = len(table[0]) - (2 if weighted else 1)
    rows = []
    for line in table:
        values = [mpmath.mpf(v) for v in line]
        regressors = values[:k]
        y = values[k]
        w = values[k + 1] if weighted else mpmath.mpf(1)
        rows.append((regressors, y, w))
    beta, errors, sd, r2 = solve(rows, columns, constant_model, weighted)
    with open(os.path.join(HERE, name + ".txt"), "w") as out:
        out.write(f"model {model}\n")
        out.write("parameters " + " ".join(names) + "\n")
        out.write("starts " + " ".join(starts) + "\n")
        out.write(f"constant {1 if constant_model else 0}\n")
        out.write(f"weighted {1 if weighted else 0}\n")
        out.write(f"columns {k}\n")
        out.write(f"rows {len(table)}\n")
        for line in table:
            out.write(" ".join(line) + "\n")
        for a, parameter in enumerate(names):
            out.write(f"certified {parameter} {mpmath.nstr(beta[a], 17)} {mpmath.nstr(errors[a], 17)}\n")
        out.write(f"residual_sd {mpmath.nstr(sd, 17)}\n")
        out.write(f"r_squared {mpmath.nstr(r2, 17)}\n")


def power(k):
    return lambda r: r[0] ** k


def polynomial_model(degree, constant=True):
    terms = []
    names = []
    for k in range(0 if constant else 1, degree + 1):
        name = f"b{k}"
        names.append(name)
        terms.append(name if k == 0 else (f"{name}*x1" if k == 1 else f"{name}*x1^{k}"))
    return "+".join(terms), names


def main():
    # A degree-10 polynomial on 82 points with x from -9 to -3: the columns' scales alone make
    # the unscaled design's condition about 1e15.
    noise = Noise(1)
    table = []
    for i in range(82):
        x = -9 + 6 * i / 81 + 0.01 * noise.next()
        y = 0.85 + 0.06 * mpmath.sin(1.1 * x) + 0.01 * mpmath.cos(3.7 * x) + 0.003 * noise.next()
        table.append([fmt(x, 9), fmt(float(y), 7)])
    model, names = polynomial_model(10)
    write("polynomial10", model, names, ["mean(y)"] + ["0"] * 10, True, False, table,
          [power(k) for k in range(11)])

    # A straight line with a constant.
    noise = Noise(2)
    table = []
    for i in range(36):
        x = 0.5 + 27.7 * i + 3 * noise.next()
        y = -0.262 + 1.00212 * x + 0.9 * noise.next()
        table.append([fmt(x, 1), fmt(y, 1)])
    model, names = polynomial_model(1)
    write("line", model, names, ["mean(y)", "0"], True, False, table, [power(0), power(1)])

    # Through the origin: y = b1 x.
    noise = Noise(3)
    table = []
    for i in range(11):
        x = 60 + i
        y = 1.02 * x + 4 * noise.next()
        table.append([str(x), fmt(y, 0)])
    model, names = polynomial_model(1, constant=False)
    write("origin", model, names, ["0"], False, False, table, [power(1)])

    # A quadratic through the origin.
    noise = Noise(4)
    table = []
    for i in range(25):
        x = 0.2 + 0.4 * i
        y = 3.1 * x - 0.27 * x * x + 0.2 * noise.next()
        table.append([fmt(x, 1), fmt(y, 4)])
    model, names = polynomial_model(2, constant=False)
    write("origin_quadratic", model, names, ["0", "0"], False, False, table, [power(1), power(2)])

    # A quadratic far from the origin, with x in the millions.
    noise = Noise(5)
    table = []
    for i in range(40):
        x = 150000 + 75000 * (i % 20) + 1000 * noise.next()
        y = 0.673565789473684e-3 + 0.732059160401003e-6 * x - 0.316081871345029e-14 * x * x + 1e-5 * noise.next()
        table.append([fmt(x, 0), f"{y:.6e}"])
    model, names = polynomial_model(2)
    write("quadratic_offset", model, names, ["mean(y)", "0", "0"], True, False, table,
          [power(0), power(1), power(2)])

    # Six regressors of very different sizes, strongly related, with a constant.
    noise = Noise(6)
    table = []
    for i in range(16):
        year = 1947 + i
        gnp = 234289 + 21000 * i + 4000 * noise.next()
        deflator = 83 + 1.9 * i + 0.6 * noise.next()
        unemployed = 2356 + 120 * i + 700 * noise.next()
        forces = 1590 + 60 * i + 500 * noise.next()
        population = 107608 + 1350 * i + 60 * noise.next()
        employed = 60323 + 0.0354 * gnp - 0.4 * unemployed - 0.3 * forces + 5 * deflator + \
            0.02 * population - 30 * (year - 1947) + 300 * noise.next()
        table.append([fmt(deflator, 1), fmt(gnp, 0), fmt(unemployed, 0), fmt(forces, 0),
                      fmt(population, 0), str(year), fmt(employed, 0)])
    names = [f"b{k}" for k in range(7)]
    model = "b0+" + "+".join(f"b{k}*x{k}" for k in range(1, 7))
    write("six_regressors", model, names, ["mean(y)"] + ["0"] * 6, True, False, table,
          [power(0)] + [(lambda r, k=k: r[k]) for k in range(6)])

    # A quintic met exactly by its data.
    table = []
    for x in range(21):
        table.append([str(x), str(sum(x ** k for k in range(6)))])
    model, names = polynomial_model(5)
    write("quintic_exact", model, names, ["mean(y)"] + ["0"] * 5, True, False, table,
          [power(k) for k in range(6)])

    # A quintic under noise far larger than its terms' differences.
    table = []
    for x in range(21):
        exact = sum(x ** k for k in range(6))
        y = exact + (100000 if x % 2 else -100000) + 3000 * x
        table.append([str(x), str(y)])
    write("quintic_noisy", model, names, ["mean(y)"] + ["0"] * 5, True, False, table,
          [power(k) for k in range(6)])

    # A weighted line.
    noise = Noise(7)
    table = []
    for i in range(20):
        x = 1 + 0.5 * i
        sigma = 0.1 + 0.05 * i
        y = 2.5 + 0.75 * x + sigma * noise.next()
        table.append([fmt(x, 1), fmt(y, 4), fmt(1 / sigma ** 2, 6)])
    model, names = polynomial_model(1)
    write("line_weighted", model, names, ["mean(y)", "0"], True, True, table, [power(0), power(1)])

    # A plane over a grid.
    noise = Noise(8)
    table = []
    for i in range(6):
        for j in range(5):
            x1 = 10 + 2 * i
            x2 = -3 + 1.5 * j
            y = 3 + 0.5 * x1 - 2 * x2 + 0.3 * noise.next()
            table.append([str(x1), fmt(x2, 1), fmt(y, 3)])
    write("plane", "b0+b1*x1+b2*x2", ["b0", "b1", "b2"], ["mean(y)", "0", "0"], True, False, table,
          [power(0), lambda r: r[0], lambda r: r[1]])


if __name__ == "__main__":
    main()
