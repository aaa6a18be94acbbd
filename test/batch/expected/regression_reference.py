#!/usr/bin/env python3
"""Reference figures for the batch tests of the polynomial, logarithmic,
exponential and power regressions: result table, chart data and the data
table with the fitted column appended.

Computed here from the definitions (normal equations inverted by
Gauss-Jordan without row exchanges; the straight line of the logarithms in
closed form), with the same order of operations on IEEE doubles, and
written as the program's files hold them (Windows-1252, tab separated,
CR LF). Run it from this directory; it rewrites the expected files and
prints the figures for a reader to check.
"""
import math
import sys

from reference import general, partition_sort, read_table, write_lines


def int_power(x, e):
    r = 1.0
    while e:
        if e & 1:
            r *= x
        e >>= 1
        if e:
            x *= x
    return r


def invert(w, m):
    """In place, without row exchanges; a zero pivot becomes 1e-15."""
    for j in range(m):
        p = w[j][j]
        if p == 0:
            p = 1e-15
        w[j][j] = 1.0
        w[j] = [v / p for v in w[j]]
        for r in range(m):
            if r == j:
                continue
            f = w[r][j]
            w[r][j] = 0.0
            w[r] = [w[r][c] - w[j][c] * f for c in range(m)]


def letter(q):
    return chr(65 + q) if q <= 25 else chr(64 + q // 26) + chr(65 + q % 26)


def polynomial(xs, ys, g):
    n, m = len(xs), g + 1
    mat = [[float(n) if i + j == 0 else sum(int_power(x, i + j) for x in xs) for j in range(m)] for i in range(m)]
    vec = [sum(int_power(x, i) * y for x, y in zip(xs, ys)) for i in range(m)]
    invert(mat, m)
    c = [sum(mat[i][j] * vec[j] for j in range(m)) for i in range(m)]

    def p(x):
        v = c[0]
        for j in range(1, m):
            v += c[j] * int_power(x, j)
        return v
    xm, ym = sum(xs) / n, sum(ys) / n
    rss, tss = residuals(xs, ys, p, ym)
    rows = [("X Average", xm), ("Y Average", ym), ("Grade", g), ("Count", n), ("RSS Residual Sum of Squares", rss),
            ("TSS Total Sum of Squares", tss), ("R fitting", 1 - rss / tss), ("Coefficients", None)]
    rows += [(letter(q), c[q]) for q in range(m)]
    return rows, p


def residuals(xs, ys, f, ym):
    rss = tss = 0.0
    for x, y in zip(xs, ys):
        rss += (y - f(x)) ** 2
        tss += (y - ym) ** 2
    return rss, tss


def logarithmic(xs, ys):
    n = len(xs)
    s1 = s2 = s3 = sy = 0.0
    for x, y in zip(xs, ys):
        lx = math.log(x)
        s1 += lx
        s2 += lx * lx
        s3 += y * lx
        sy += y
    L, ym = s1 / n, sy / n
    b = (s3 - ym * s1) / (s2 - L * s1)
    a = ym - b * L
    f = lambda x: a + b * math.log(x)
    rss, tss = residuals(xs, ys, f, ym)
    return [("Sum Ln(X)", s1), ("Sum Ln(X)^2", s2), ("Sum Y * Ln(X)", s3), ("Average Y", ym), ("Average Ln(X)", L),
            ("Count", n), ("A intercepts", a), ("B angular coefficient", b), ("RSS Residual Sum of Squares", rss),
            ("TSS Total Sum of Squares", tss), ("R fitting", 1 - rss / tss)], f


def exponential(xs, ys):
    n = len(xs)
    s1 = s2 = sx = sx2 = sy = 0.0
    for x, y in zip(xs, ys):
        ly = math.log(y)
        s1 += ly
        s2 += x * ly
        sx += x
        sx2 += x * x
        sy += y
    xm, ym, M = sx / n, sy / n, s1 / n
    b = (n * s2 - s1 * sx) / (n * sx2 - sx * sx)
    a = math.exp(M - b * xm)
    f = lambda x: a * math.exp(b * x)
    rss, tss = residuals(xs, ys, f, ym)
    return [("Sum Ln(Y)", s1), ("Sum Y * Ln(X)", s2), ("Sum X", sx), ("Sum X^2", sx2), ("Average X", xm),
            ("Average Y", ym), ("Average Ln(X)", M), ("Count", n), ("A intercepts", a), ("B angular coefficient", b),
            ("RSS Residual Sum of Squares", rss), ("TSS Total Sum of Squares", tss), ("R fitting", 1 - rss / tss)], f


def power(xs, ys):
    n = len(xs)
    s1 = s2 = s3 = s4 = sy = 0.0
    for x, y in zip(xs, ys):
        lx, ly = math.log(x), math.log(y)
        s1 += lx
        s2 += ly
        s3 += lx * lx
        s4 += lx * ly
        sy += y
    L, M, ym = s1 / n, s2 / n, sy / n
    b = (n * s4 - s1 * s2) / (n * s3 - s1 * s1)
    a = math.exp(M - b * L)
    f = lambda x: a * x ** b
    rss, tss = residuals(xs, ys, f, ym)
    return [("Sum Ln(X)", s1), ("Sum Ln(Y)", s2), ("Sum Ln(X)^2", s3), ("Sum Ln(X) * Ln(Y)", s4), ("Average Y", ym),
            ("Average Ln(X)", L), ("Average Ln(Y)", M), ("Count", n), ("A intercepts", a),
            ("B angular coefficient", b), ("RSS Residual Sum of Squares", rss), ("TSS Total Sum of Squares", tss),
            ("R fitting", 1 - rss / tss)], f


def regression(data, xname, yname, fit, headers_out, prefix, name):
    headers, rows, decimal = read_table(data)
    xc, yc = headers.index(xname), headers.index(yname)
    xs = [float(r[xc].replace(",", ".")) for r in rows]
    ys = [float(r[yc].replace(",", ".")) for r in rows]
    partition_sort(xs, ys, 0, len(xs) - 1)
    figures, f = fit(xs, ys)
    g = lambda v: general(v, decimal)
    print(f"{data} {name}:")
    for label, v in figures:
        print(f"  {label:28} {v!r}")
    write_lines(name + "_tabella.txt", [headers_out] +
                [label + "\t" + ("" if v is None else str(v) if isinstance(v, int) else g(v)) for label, v in figures])
    lines, last = ["x\ty\tF(x)"], -1e12
    for x, y in zip(xs, ys):
        if x != last:
            lines.append(g(x) + "\t" + g(y) + "\t" + g(f(x)))
            last = x
    write_lines(name + "_dati_grafico.txt", lines)
    write_lines(name + "_copiata.txt", ["\t".join(headers + [prefix + yname + "_f" + xname])] +
                ["\t".join(r + [g(f(float(r[xc].replace(",", "."))))]) for r in rows])


if __name__ == "__main__":
    data = "../data/regressione.txt"
    regression(data, "Mese", "Vendite", lambda x, y: polynomial(x, y, 2),
               "Polynomial Regression\tY = A+B*X+C*X^2 .. + N*X^g", "RegPOL_", "polinomiale")
    regression(data, "Mese", "Vendite", logarithmic, "Logarithmic Regression\tY = A + B * Ln(X)", "RegLN_",
               "logaritmica")
    regression(data, "Mese", "Vendite", exponential, "Exponential Regression\tY = A * Exp(B * X)", "RegEXP_",
               "esponenziale")
    regression(data, "Mese", "Vendite", power, "Power Regression\tY = A * X ^ B", "RegPOE_", "potenza")
    sys.exit(0)
