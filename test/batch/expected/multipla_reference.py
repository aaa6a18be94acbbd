#!/usr/bin/env python3
"""Reference figures for the batch runs of the multiple regressions on
data/multipla.txt: exact least squares (fractions) on the rows each model
may use, rounded to 4 digits as the program rounds (half away from zero),
written as the program's table file holds them. The chart data and the
copied column show fitted values to 15 digits, where the rounding of the
normal equations shows: those come from the same least squares on IEEE
doubles (the sums of the normal equations in row order, Gauss-Jordan
without row exchanges), checked against the exact coefficients. Run it
from this directory; it rewrites the expected files."""
import math
from fractions import Fraction
from reference import general
from regression_reference import invert

rows = [l.split("\t") for l in open("../data/multipla.txt", encoding="cp1252", newline="").read().split("\r\n")[1:] if l]
col = {name: [float(r[i]) for r in rows] for i, name in enumerate(["X1", "X2", "Z", "W", "A", "B", "Y"])}
n = len(rows)


def solve(a, b):
    """Gaussian elimination in fractions: a x = b."""
    m = len(b)
    a = [row[:] + [b[i]] for i, row in enumerate(a)]
    for c in range(m):
        p = next(r for r in range(c, m) if a[r][c] != 0)
        a[c], a[p] = a[p], a[c]
        for r in range(m):
            if r != c and a[r][c] != 0:
                f = a[r][c] / a[c][c]
                a[r] = [x - f * y for x, y in zip(a[r], a[c])]
    return [a[i][m] / a[i][i] for i in range(m)]


def fit(design, response):
    p = len(design[0])
    d = [[Fraction(v) for v in row] for row in design]
    r = [Fraction(v) for v in response]
    normal = [[sum(row[i] * row[j] for row in d) for j in range(p)] for i in range(p)]
    rhs = [sum(row[i] * y for row, y in zip(d, r)) for i in range(p)]
    return [float(c) for c in solve(normal, rhs)]


def fit_doubles(design, response, exact):
    """The normal equations summed row by row in doubles, inverted in place,
    times the right-hand side; they must agree with the exact fit."""
    p = len(design[0])
    normal = [[0.0] * p for _ in range(p)]
    rhs = [0.0] * p
    for row, y in zip(design, response):
        for i in range(p):
            for j in range(p):
                normal[i][j] += row[i] * row[j]
            rhs[i] += row[i] * y
    invert(normal, p)
    b = []
    for i in range(p):
        s = 0.0
        for j in range(p):
            s += normal[i][j] * rhs[j]
        b.append(s)
    assert all(abs(u - v) <= 1e-12 * max(1, abs(v)) for u, v in zip(b, exact)), (b, exact)
    return b


def rounded(x, digits=4):
    if x < 0:
        return 0.0 - rounded(-x, digits)
    shifted = x * 10.0**digits + 0.5
    return 0.0 if abs(shifted) < 1 else math.trunc(shifted) / 10.0**digits


def table(name, formula, count, y, fitted, b):
    mean = sum(y) / n
    rss = sum((v - f) ** 2 for v, f in zip(y, fitted))
    tss = sum((v - mean) ** 2 for v in y)
    out = [f"{name}\t{formula}", f"Count\t{count}", f"RSS Residual Sum of Squares\t{general(rounded(rss), '.')}",
           f"TSS Total Sum of Squares\t{general(rounded(tss), '.')}",
           f"R fitting\t{general(rounded(1 - rss / tss), '.')}", "Coefficients\t"]
    out += [f"B{q}\t{general(rounded(v), '.')}" for q, v in enumerate(b)]
    return "\r\n".join(out) + "\r\n"


def write(file, text):
    open(file, "wb").write(text.encode("cp1252"))
    print(file)
    print(text)


data = open("../data/multipla.txt", encoding="cp1252", newline="").read().split("\r\n")[:-1]


def chart_and_copy(stem, prefix, y, fitted):
    """The exported chart data (the first row of every run of equal Y, its Y
    and fitted value) and the data table with the fitted values copied in
    as a last column, both as full-precision texts."""
    lines, last = ["y\tF(x)"], None
    for v, f in zip(y, fitted):
        if v != last:
            lines.append(f"{general(v, '.')}\t{general(f, '.')}")
            last = v
    write(stem + "_grafico.txt", "\r\n".join(lines) + "\r\n")
    table = [data[0] + "\t" + prefix + "W"] + [line + "\t" + general(f, ".") for line, f in zip(data[1:], fitted)]
    write(stem + "_copiata.txt", "\r\n".join(table) + "\r\n")


# Logarithmic: W on ln Z, the row with Z = 0 left out of the fit, its
# fitted value B0 alone.
use = [r for r in range(n) if col["Z"][r] > 0]
design, response = [[1.0, math.log(col["Z"][r])] for r in use], [col["W"][r] for r in use]
b = fit(design, response)
fitted = [b[0] + (b[1] * math.log(z) if z > 0 else 0) for z in col["Z"]]
write("multipla_logaritmica.txt", table("Multiple Logarithmic Regression", "Y = B0 + B1*ln(X1) + B2*ln(X2) +..+ Bn*ln(Xn)",
                                        f"{len(use)}/{n}", col["W"], fitted, b))
b = fit_doubles(design, response, b)
fitted = [b[0] + (b[1] * math.log(z) if z > 0 else 0) for z in col["Z"]]
chart_and_copy("multipla_logaritmica", "RegMLnR_", col["W"], fitted)

# Exponential: ln W on X1 and X2, every row usable.
design, response = [[1.0, col["X1"][r], col["X2"][r]] for r in range(n)], [math.log(w) for w in col["W"]]
b = fit(design, response)


def exponential(b):
    return [math.exp(b[0]) * math.exp(b[1] * col["X1"][r]) * math.exp(b[2] * col["X2"][r]) for r in range(n)]


write("multipla_esponenziale.txt", table("Multiple Exponential Regression",
                                         "Y = exp(B0) * exp(X1*B1) * exp(X2*B2) *..* exp(Xn*Bn)", f"{n}/{n}", col["W"],
                                         exponential(b), b))
chart_and_copy("multipla_esponenziale", "RegMER_", col["W"], exponential(fit_doubles(design, response, b)))

# Power: ln W on ln X1 and ln Z, the row with Z = 0 left out; its fitted value is 0.
use = [r for r in range(n) if col["Z"][r] > 0]
design = [[1.0, math.log(col["X1"][r]), math.log(col["Z"][r])] for r in use]
response = [math.log(col["W"][r]) for r in use]
b = fit(design, response)


def power(b):
    return [math.exp(b[0]) * col["X1"][r] ** b[1] * col["Z"][r] ** b[2] if col["Z"][r] > 0 else 0 for r in range(n)]


write("multipla_potenza.txt", table("Multiple Power Regression", "Y = exp(B0) * X1^B1 * X2^B2 *..* Xn^Bn",
                                    f"{len(use)}/{n}", col["W"], power(b), b))
chart_and_copy("multipla_potenza", "RegMPR_", col["W"], power(fit_doubles(design, response, b)))

# Linear: Y = 1 + 2 A - 0.5 B holds exactly on every row, and A and B are
# orthogonal columns of +-1 summing to 0, so the normal equations are
# diagonal with exact inverse: the fit gives those coefficients, RSS 0 and
# R fitting 1, and the chart data and the copied column are Y itself.
y = col["Y"]
mean = sum(y) / n
tss = sum((v - mean) ** 2 for v in y)
write("multipla_lineare.txt", "\r\n".join(
    ["Multiple Linear Regression\tY = B0+B1*X1+B2*X2 .. + Bn*Xn", f"Count\t{n}", "RSS Residual Sum of Squares\t0",
     f"TSS Total Sum of Squares\t{general(rounded(tss, 6), '.')}", "R fitting\t1", "Coefficients\t", "B0\t1", "B1\t2",
     "B2\t-0.5"]) + "\r\n")
shown, last = [], None
for v in y:
    if v != last:
        shown.append(v)
        last = v
write("multipla_lineare_grafico.txt", "\r\n".join(["y\tF(x)"] + [f"{general(v, '.')}\t{general(v, '.')}" for v in shown]) + "\r\n")
data = [data[0] + "\tRegMLR_Y"] + [line + "\t" + general(v, ".") for line, v in zip(data[1:], y)]
write("multipla_lineare_copiata.txt", "\r\n".join(data) + "\r\n")
