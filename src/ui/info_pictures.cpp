/*
 * Draws the program's help pictures and registers each one under a name: typeset formulas, density
 * and cumulative curves for four distributions, two least-squares fits, three correlograms, a logo
 * and a corner badge. Formulas are trees built by small helpers from the formula painter's nodes
 * and rendered when asked for. The curve pictures share a card background and drawAxes, which
 * returns a Frame mapping data to pixels, followed by drawCurves and drawLegend. The curves use
 * the stats functions or the local beta-function code. Samples come from Noise with fixed seeds,
 * so each picture comes out the same on every run.
 */
#include "ui/info_pictures.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "stats/correlogram.h"
#include "stats/densities.h"
#include "stats/polynomial_fit.h"
#include "ui/formula_painter.h"
#include "ui/pictures.h"

namespace velmora::ui {

namespace {

using namespace formula;

// ---- formulas ---------------------------------------------------------

Node n(const QString& s) { return txt(s); }
// These helpers build recurring pieces: x, a square, f(x), a power of e, d with an index over 2, d
// with an index, and the indexed x and y.
Node x() { return var("x"); }
Node sq(Node base) { return sup(std::move(base), n("2")); }
Node fx(const QString& f) { return row({var(f), paren(x())}); }
Node exp(Node exponent) { return sup(n("e"), std::move(exponent)); }
Node half(const QString& d) { return frac(sub(var("d"), n(d)), n("2")); }
Node dsub(const QString& i) { return sub(var("d"), n(i)); }
Node xi() { return sub(var("x"), var("i")); }
Node yi() { return sub(var("y"), var("i")); }
// Σ with its limits at the side, which keeps fractions low.
Node sigma(Node lower, Node upper) { return subsup(big("Σ", 1.2), std::move(lower), std::move(upper)); }
// The sum for i from 1 to n, used in the regression and correlation formulas.
Node sumI() { return sigma(row({var("i"), n("="), n("1")}), var("n")); }
// An indexed term squared, such as s with index 1 and exponent 2.
Node sq2(Node base, Node index) { return subsup(std::move(base), std::move(index), n("2")); }
Node betaKernel()
{
    // Builds t^(a−1)·(1−t)^(b−1) dt, the integrand shared by the complete and incomplete beta
    // formulas.
    return row({sup(var("t"), row({var("a"), n("−"), n("1")})),
                sup(paren(row({n("1"), op("−"), var("t")})), row({var("b"), n("−"), n("1")})), space(0.15), var("d"),
                var("t")});
}
// comma puts a narrow space inside argument lists. sep puts a wider one between a formula and its
// condition or a second formula.
Node comma() { return row({n(","), space(0.3)}); }
Node sep() { return row({n(","), space(0.8)}); }

// Pairs each picture name with its formula tree. registerInfoPictures registers them in this
// order.
std::vector<std::pair<const char*, Node>> formulas()
{
    // 2σ², shared by the normal and Rayleigh exponents.
    const Node twoSigma2 = row({n("2"), sq(var("σ"))});
    return {
        {"formula.normal.density",
         row({fx("f"), op("="), frac(n("1"), row({var("σ"), root(row({n("2"), var("π")}))})), space(0.1),
              exp(row({n("−"), frac(sq(paren(row({x(), op("−"), var("μ")}))), twoSigma2)}))})},
        {"formula.normal.cumulative",
         row({fx("F"), op("="), frac(n("1"), n("2")),
              paren(row({n("1"), op("+"), n("erf"),
                         paren(frac(row({x(), op("−"), var("μ")}), row({var("σ"), root(n("2"))})))}),
                    '[', ']')})},
        {"formula.rayleigh.density",
         row({fx("f"), op("="), frac(x(), sq(var("σ"))), space(0.1), exp(row({n("−"), frac(sq(x()), twoSigma2)})),
              sep(), x(), op("≥"), n("0")})},
        {"formula.rayleigh.cumulative",
         row({fx("F"), op("="), n("1"), op("−"), exp(row({n("−"), frac(sq(x()), twoSigma2)})), sep(), x(), op("≥"),
              n("0")})},
        {"formula.fisher.density",
         row({fx("f"), op("="), frac(n("1"), row({x(), space(0.1), var("B"), paren(row({half("1"), comma(), half("2")}))})),
              root(frac(row({sup(paren(row({dsub("1"), x()})), dsub("1")), space(0.1), sup(dsub("2"), dsub("2"))}),
                        sup(paren(row({dsub("1"), x(), op("+"), dsub("2")})), row({dsub("1"), n("+"), dsub("2")})))),
              sep(), x(), op(">"), n("0")})},
        {"formula.beta",
         row({var("B"), paren(row({var("a"), comma(), var("b")})), op("="), integral(n("0"), n("1")), betaKernel()})},
        {"formula.fisher.cumulative",
         row({fx("F"), op("="),
              sub(var("I"), frac(row({dsub("1"), x()}), row({dsub("1"), x(), n("+"), dsub("2")}))),
              paren(row({half("1"), comma(), half("2")}))})},
        {"formula.incompletebeta",
         row({sub(var("I"), var("z")), paren(row({var("a"), comma(), var("b")})), op("="),
              frac(n("1"), row({var("B"), paren(row({var("a"), comma(), var("b")}))})), integral(n("0"), var("z")),
              betaKernel()})},
        {"formula.weibull.density",
         row({fx("f"), op("="), frac(var("k"), var("λ")), sup(paren(frac(x(), var("λ"))), row({var("k"), n("−"), n("1")})),
              space(0.1), exp(row({n("−"), sup(paren(row({x(), n("/"), var("λ")})), var("k"))})), sep(), x(),
              op("≥"), n("0")})},
        {"formula.weibull.cumulative",
         row({fx("F"), op("="), n("1"), op("−"), exp(row({n("−"), sup(paren(row({x(), n("/"), var("λ")})), var("k"))})),
              sep(), x(), op("≥"), n("0")})},
        {"formula.ttest",
         row({var("T"), op("="),
              frac(row({sub(bar(var("x")), n("1")), op("−"), sub(bar(var("x")), n("2"))}), var("s")), sep(),
              var("s"), op("="),
              root(row({frac(row({paren(row({sub(var("n"), n("1")), op("−"), n("1")})), sq2(var("s"), n("1")),
                                  op("+"), paren(row({sub(var("n"), n("2")), op("−"), n("1")})),
                                  sq2(var("s"), n("2"))}),
                             row({sub(var("n"), n("1")), op("+"), sub(var("n"), n("2")), op("−"), n("2")})),
                        op("·"),
                        frac(row({sub(var("n"), n("1")), op("+"), sub(var("n"), n("2"))}),
                             row({sub(var("n"), n("1")), sub(var("n"), n("2"))}))}))})},
        {"formula.linear",
         lines({row({var("y"), op("="), var("a"), op("+"), var("b"), x()}),
                row({var("b"), op("="),
                     frac(row({var("n"), sumI(), xi(), yi(), op("−"), sumI(), xi(), sumI(), yi()}),
                          row({var("n"), sumI(), sq2(var("x"), var("i")), op("−"), sq(paren(row({sumI(), xi()})))})),
                     sep(), var("a"), op("="), frac(row({sumI(), yi(), op("−"), var("b"), sumI(), xi()}), var("n"))})})},
        {"formula.polynomial",
         lines({row({var("y"), op("="), sub(var("b"), n("0")), op("+"), sub(var("b"), n("1")), x(), op("+"),
                     sub(var("b"), n("2")), sq(x()), op("+"), n("…"), op("+"), sub(var("b"), var("m")),
                     sup(x(), var("m"))}),
                row({sigma(row({var("j"), n("="), n("0")}), var("m")), sub(var("b"), var("j")), sumI(),
                     subsup(var("x"), var("i"), row({var("j"), n("+"), var("k")})), op("="), sumI(), yi(),
                     subsup(var("x"), var("i"), var("k")), sep(), var("k"), op("="), n("0"), n("…"), var("m")})})},
        {"formula.autocorrelation",
         [] {
             // The sum for t from k + 1 to T appears in both the numerator and the denominator.
             const Node t = sigma(row({var("t"), n("="), var("k"), n("+"), n("1")}), var("T"));
             const Node yt = paren(row({sub(var("Y"), var("t")), op("−"), bar(var("Y"))}));
             const Node ytk = paren(row({sub(var("Y"), row({var("t"), n("−"), var("k")})), op("−"), bar(var("Y"))}));
             return row({sub(var("R"), var("k")), op("="), frac(row({t, yt, ytk}), row({t, sq(yt)}))});
         }()},
        {"formula.pearson",
         [] {
             // The deviations from the means appear once in the numerator and squared under the
             // root.
             const Node dx = paren(row({xi(), op("−"), bar(var("x"))}));
             const Node dy = paren(row({yi(), op("−"), bar(var("y"))}));
             return row({var("r"), op("="),
                         frac(row({sumI(), dx, dy}), root(row({sumI(), sq(dx), space(0.15), sumI(), sq(dy)})))});
         }()},
        {"formula.spearman",
         row({var("ρ"), op("="), n("1"), op("−"),
              frac(row({n("6"), sumI(), sq2(var("d"), var("i"))}),
                   row({var("n"), paren(row({sq(var("n")), op("−"), n("1")}))})),
              sep(), sub(var("d"), var("i")), op("="), n("rank"), paren(xi()), op("−"), n("rank"), paren(yi())})},
    };
}

// ---- the mathematics of the curves --------------------------------------

constexpr double pi = 3.14159265358979323846;

// Both helpers here take σ. The stats density is given σ squared, while the cumulative function is
// written directly with erf, so v = μ gives exactly 0.5.
double normalPdf(double v, double mu, double sigma) { return stats::normalDensity(v, mu, sigma * sigma); }
double normalCdf(double v, double mu, double sigma) { return 0.5 * (1 + std::erf((v - mu) / (sigma * std::sqrt(2.0)))); }
// The pictures show the functions for x >= 0 only, where they are defined
// for every shape (a Weibull shape below 1 has no value at 0).
double rayleighPdf(double v, double s) { return v < 0 ? 0 : stats::rayleighDensity(v, s * s); }
double rayleighCdf(double v, double s) { return v < 0 ? 0 : stats::rayleighCumulative(v, s * s); }
double weibullPdf(double v, double k, double l) { return v <= 0 ? 0 : stats::weibullDensity(v, k, l); }
double weibullCdf(double v, double k, double l) { return v <= 0 ? 0 : stats::weibullCumulative(v, k, l); }

// log B(a, b) from log-gamma, so the density below can be combined as a sum of logarithms.
double logBeta(double a, double b) { return std::lgamma(a) + std::lgamma(b) - std::lgamma(a + b); }

double fisherPdf(double v, double d1, double d2)
{
    if (v <= 0) return 0;
    // The density is built in logarithms: half of d1·log(d1 x) + d2·log d2 − (d1+d2)·log(d1 x +
    // d2), minus log x and log B(d1/2, d2/2). For d1 = d2 = 100 at x = 1, the power 200^200 is far
    // beyond the double range, while its logarithm is about 1060.
    const double logf = 0.5 * (d1 * std::log(d1 * v) + d2 * std::log(d2) - (d1 + d2) * std::log(d1 * v + d2)) -
                        std::log(v) - logBeta(d1 / 2, d2 / 2);
    return std::exp(logf);
}

// The continued fraction of the incomplete beta function (modified Lentz).
double betaFraction(double a, double b, double z)
{
    // Any denominator that comes near zero is replaced by this value, so that its reciprocal stays
    // finite.
    const double tiny = 1e-300;
    double c = 1, d = 1 - (a + b) * z / (a + 1);
    if (std::fabs(d) < tiny) d = tiny;
    d = 1 / d;
    double h = d;
    // Each round adds the two terms of index m. The first is the even coefficient
    // m(b−m)z/((a+2m−1)(a+2m)). The end of the first step then sets the odd one,
    // −(a+m)(a+b+m)z/((a+2m)(a+2m+1)), for the second step.
    for (int m = 1; m <= 300; ++m) {
        const double m2 = 2.0 * m;
        double num = m * (b - m) * z / ((a + m2 - 1) * (a + m2));
        for (int step = 0; step < 2; ++step) {
            d = 1 + num * d;
            if (std::fabs(d) < tiny) d = tiny;
            c = 1 + num / c;
            if (std::fabs(c) < tiny) c = tiny;
            d = 1 / d;
            h *= d * c;
            num = -(a + m) * (a + b + m) * z / ((a + m2) * (a + m2 + 1));
        }
        // Stops when the last factor d·c is within 1e-12 of 1, or after 300 rounds with the value
        // reached so far.
        if (std::fabs(d * c - 1) < 1e-12) break;
    }
    return h;
}

double regularizedBeta(double z, double a, double b)
{
    // z outside (0, 1) is clamped to 0 or 1 before any logarithm is taken.
    if (z <= 0) return 0;
    if (z >= 1) return 1;
    // z^a·(1−z)^b / B(a, b), computed in logarithms.
    const double front = std::exp(a * std::log(z) + b * std::log(1 - z) - logBeta(a, b));
    // Below (a+1)/(a+b+2) the fraction is used directly. Above it, the symmetry I_z(a,b) = 1 −
    // I_(1−z)(b,a) is used instead, where the fraction converges faster. For a = b = 1 the switch
    // lies at z = 0.5.
    if (z < (a + 1) / (a + b + 2)) return front * betaFraction(a, b, z) / a;
    return 1 - front * betaFraction(b, a, 1 - z) / b;
}

double fisherCdf(double v, double d1, double d2)
{
    // F is I_z(d1/2, d2/2) with z = d1 x / (d1 x + d2). d1 = d2 = 1 at x = 1 gives z = 0.5 and F =
    // 0.5.
    return v <= 0 ? 0 : regularizedBeta(d1 * v / (d1 * v + d2), d1 / 2, d2 / 2);
}

// A fixed sequence of standard normal numbers, the same on every run.
class Noise {
public:
    // The seed must be nonzero, since xor-shifting a zero state leaves it zero forever.
    explicit Noise(std::uint64_t seed) : state_(seed) {}
    double uniform()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        // The 53 bits left after the shift, plus one half, are divided by 2^53. The result lies
        // strictly inside (0, 1), so the log in normal() stays finite.
        return ((state_ >> 11) + 0.5) / 9007199254740992.0;
    }
    double normal()
    {
        const double a = uniform();  // in this order, for the same numbers everywhere
        const double b = uniform();
        // Box–Muller from two uniform numbers. Only the cosine value is returned, so each call
        // uses up two uniform numbers.
        return std::sqrt(-2 * std::log(a)) * std::cos(2 * pi * b);
    }

private:
    std::uint64_t state_;
};

// The correlogram as the program computes it: the sums run over t from k.
std::vector<double> correlogram(const std::vector<double>& y, int lags)
{
    const int n = static_cast<int>(y.size());
    double mean = 0;
    for (double v : y) mean += v;
    mean /= n;
    std::vector<double> r;
    for (int k = 1; k <= lags; ++k) {
        const stats::CorrelogramSums s = stats::correlogramSums(y.data(), n, mean, k);
        // A zero denominator, as for a constant series, gives 0 instead of a division.
        r.push_back(s.denominator != 0 ? s.numerator / s.denominator : 0);
    }
    return r;
}

// ---- drawing of plots ----------------------------------------------------

const QColor card(0xFA, 0xFA, 0xF7);
const QColor axisInk(0x44, 0x44, 0x50);
const QColor gridInk(0xE2, 0xE2, 0xDC);
const QColor palette4[] = {QColor(0x2F, 0x6F, 0xD0), QColor(0xD0, 0x45, 0x2F), QColor(0x2E, 0x9E, 0x5B),
                           QColor(0x8A, 0x4F, 0xC0)};

// A function sampled across the frame's x range, with its legend label.
struct Curve {
    std::function<double(double)> f;
    QString label;
};

// The pixel rectangle of the plot area and the data range it shows.
struct Frame {
    QRectF plot;
    double x0, x1, y0, y1;
    QPointF map(double x, double y) const
    {
        // x grows to the right, and y grows upward from the bottom edge. With the plot from 34 to
        // 134 pixels and x from 0 to 10, x = 5 maps to 84.
        return {plot.left() + (x - x0) / (x1 - x0) * plot.width(), plot.bottom() - (y - y0) / (y1 - y0) * plot.height()};
    }
};

QPixmap blankCard(QSize size)
{
    QPixmap pixmap(size);
    // The transparent fill leaves the area outside the rounded corners clear. The half-pixel inset
    // keeps the antialiased edge inside the pixmap.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(card);
    p.drawRoundedRect(QRectF(pixmap.rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    return pixmap;
}

QString tickText(double v)
{
    // Repeated additions of a step can leave a residue next to zero that 'g' would print in
    // exponent form. Other values keep three significant digits, so 0.25 prints as "0.25".
    if (std::fabs(v) < 1e-12) v = 0;
    return QString::number(v, 'g', 3);
}

// Axes, a light grid at the ticks, numbers and a title; returns the frame.
Frame drawAxes(QPainter& p, QRectF area, double x0, double x1, double y0, double y1, double xStep, double yStep,
               const QString& title, const QString& xName = "x")
{
    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(10);
    QFont bold = small;
    bold.setPixelSize(12);
    bold.setBold(true);
    // The plot area leaves 34 pixels on the left for y numbers, 20 on top for the title, 18 on the
    // right for the x name and 22 below for x numbers.
    Frame f{area.adjusted(34, 20, -18, -22), x0, x1, y0, y1};
    p.setFont(small);
    // The first tick is the lowest multiple of the step at or above x0, so x0 = -5 with step 1
    // starts at -5. The 1e-9 slack keeps the tick at x1 when the sums overshoot it slightly.
    for (double v = std::ceil(x0 / xStep) * xStep; v <= x1 + 1e-9; v += xStep) {
        const QPointF a = f.map(v, y0);
        p.setPen(QPen(gridInk, 1));
        p.drawLine(a, f.map(v, y1));
        p.setPen(axisInk);
        p.drawText(QRectF(a.x() - 20, a.y() + 3, 40, 12), Qt::AlignCenter, tickText(v));
    }
    for (double v = std::ceil(y0 / yStep) * yStep; v <= y1 + 1e-9; v += yStep) {
        const QPointF a = f.map(x0, v);
        p.setPen(QPen(gridInk, 1));
        p.drawLine(a, f.map(x1, v));
        p.setPen(axisInk);
        // y numbers are right-aligned in the 34-pixel left margin.
        p.drawText(QRectF(a.x() - 34, a.y() - 6, 30, 12), Qt::AlignRight | Qt::AlignVCenter, tickText(v));
    }
    p.setPen(QPen(axisInk, 1.2));
    // The axis lines are drawn after the grid, so they lie on top of it.
    p.drawLine(f.map(x0, y0), f.map(x1, y0));
    p.drawLine(f.map(x0, y0), f.map(x0, y1));
    p.drawText(QRectF(f.plot.right() + 3, f.plot.bottom() - 14, 14, 12), Qt::AlignLeft, xName);
    p.setFont(bold);
    p.drawText(QRectF(area.left(), area.top() + 2, area.width(), 16), Qt::AlignCenter, title);
    return f;
}

void drawCurves(QPainter& p, const Frame& f, const std::vector<Curve>& curves)
{
    p.save();
    // The clip is the plot area grown by one pixel upward and to the right, so 2-pixel curves
    // along those edges are not cut. Anything higher is hidden.
    p.setClipRect(f.plot.adjusted(0, -1, 1, 0));
    for (std::size_t i = 0; i < curves.size(); ++i) {
        QPainterPath path;
        // 600 intervals give 601 samples, both ends included.
        const int steps = 600;
        bool started = false;
        for (int s = 0; s <= steps; ++s) {
            const double x = f.x0 + (f.x1 - f.x0) * s / steps;
            double y = curves[i].f(x);
            // A non-finite value is moved above the top, and every value is capped at one plot
            // height above y1, so the path keeps finite coordinates. With y from 0 to 2.5 the cap
            // is 5.
            if (!std::isfinite(y)) y = f.y1 * 10;
            y = std::min(y, f.y1 + (f.y1 - f.y0));  // off the top, not to infinity
            const QPointF pt = f.map(x, y);
            if (!started) path.moveTo(pt);
            else path.lineTo(pt);
            started = true;
        }
        // The colour is palette4 at index i mod 4, the same index drawLegend uses, so labels match
        // their curves.
        p.setPen(QPen(palette4[i % 4], 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    p.restore();
}

// The legend in a corner of the plot that the curves leave free.
void drawLegend(QPainter& p, const Frame& f, const std::vector<Curve>& curves, bool bottom = false)
{
    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(10);
    p.setFont(small);
    const QFontMetricsF metrics(small);
    double textWidth = 0;
    for (const Curve& c : curves) textWidth = std::max(textWidth, metrics.horizontalAdvance(c.label));
    // Each row is 14 pixels high and holds a 16-pixel line sample, a 4-pixel gap and the label.
    // The widest label sets the width.
    const double w = 22 + textWidth, h = 14;
    const double x = f.plot.right() - w - 6;
    // The rows start at the top, or stack up from the bottom when bottom is set.
    double y = bottom ? f.plot.bottom() - h * curves.size() - 6 : f.plot.top() + 4;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 225));
    p.drawRoundedRect(QRectF(x - 4, y - 2, w + 8, h * curves.size() + 4), 3, 3);
    for (std::size_t i = 0; i < curves.size(); ++i) {
        p.setPen(QPen(palette4[i % 4], 2.0));
        p.drawLine(QPointF(x, y + h / 2), QPointF(x + 16, y + h / 2));
        p.setPen(axisInk);
        p.drawText(QRectF(x + 20, y, textWidth + 4, h), Qt::AlignLeft | Qt::AlignVCenter, curves[i].label);
        y += h;
    }
}

struct Family {
    // x range and tick step are shared by both panels, while the density panel gets its own top
    // and tick step. The cumulative panel always runs from 0 to 1 in steps of 0.25.
    double x0, x1, xStep, yMax, yStep;
    std::vector<Curve> density, cumulative;
};

QPixmap familyPicture(QSize size, const Family& fam)
{
    QPixmap pixmap = blankCard(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The left half holds the densities and the right half the cumulative curves, whose legend
    // sits at the bottom.
    const double half = size.width() / 2.0;
    const Frame d = drawAxes(p, QRectF(0, 0, half, size.height()), fam.x0, fam.x1, 0, fam.yMax, fam.xStep, fam.yStep,
                             QStringLiteral("Probability density f(x)"));
    drawCurves(p, d, fam.density);
    drawLegend(p, d, fam.density);
    const Frame c = drawAxes(p, QRectF(half, 0, half, size.height()), fam.x0, fam.x1, 0, 1, fam.xStep, 0.25,
                             QStringLiteral("Cumulative function F(x)"));
    drawCurves(p, c, fam.cumulative);
    drawLegend(p, c, fam.cumulative, true);
    return pixmap;
}

QPixmap normalCurves(QSize size)
{
    // Densities are plotted up to 0.9; σ = 0.5 peaks at about 0.80.
    Family f{-5, 5, 1, 0.9, 0.2, {}, {}};
    const double params[][2] = {{0, 0.5}, {0, 1}, {0, 2}, {-2, 0.7}};
    for (const auto& pr : params) {
        const double mu = pr[0], s = pr[1];
        // arg prints each double in its shortest form, as in "μ=0, σ=0.5" or "μ=-2, σ=0.7".
        const QString label = QStringLiteral("μ=%1, σ=%2").arg(mu).arg(s);
        // The lambdas capture mu and s by value, since they run after this loop has ended.
        f.density.push_back({[=](double v) { return normalPdf(v, mu, s); }, label});
        f.cumulative.push_back({[=](double v) { return normalCdf(v, mu, s); }, label});
    }
    return familyPicture(size, f);
}

QPixmap rayleighCurves(QSize size)
{
    // σ = 0.5 peaks at x = 0.5 with about 1.21, just under the 1.3 top.
    Family f{0, 10, 2, 1.3, 0.25, {}, {}};
    for (double s : {0.5, 1.0, 2.0, 3.0}) {
        const QString label = QStringLiteral("σ=%1").arg(s);
        f.density.push_back({[=](double v) { return rayleighPdf(v, s); }, label});
        f.cumulative.push_back({[=](double v) { return rayleighCdf(v, s); }, label});
    }
    return familyPicture(size, f);
}

QPixmap fisherCurves(QSize size)
{
    // Near 0 the d1 = 1 densities rise past the 2.5 top and are clipped. The sample at exactly 0
    // is 0.
    Family f{0, 5, 1, 2.5, 0.5, {}, {}};
    const double params[][2] = {{1, 1}, {2, 1}, {5, 2}, {100, 100}};
    for (const auto& pr : params) {
        const double d1 = pr[0], d2 = pr[1];
        const QString label = QStringLiteral("d1=%1, d2=%2").arg(d1).arg(d2);
        f.density.push_back({[=](double v) { return fisherPdf(v, d1, d2); }, label});
        f.cumulative.push_back({[=](double v) { return fisherCdf(v, d1, d2); }, label});
    }
    return familyPicture(size, f);
}

QPixmap weibullCurves(QSize size)
{
    Family f{0, 2.5, 0.5, 2.5, 0.5, {}, {}};
    // With k = 0.5 the density also grows steeply near 0 and is clipped at the top.
    for (double k : {0.5, 1.0, 1.5, 5.0}) {
        const QString label = QStringLiteral("λ=1, k=%1").arg(k);
        f.density.push_back({[=](double v) { return weibullPdf(v, k, 1); }, label});
        f.cumulative.push_back({[=](double v) { return weibullCdf(v, k, 1); }, label});
    }
    return familyPicture(size, f);
}

QPixmap regressionPicture(QSize size, bool poly)
{
    // Fixed seeds, a different one for each picture.
    Noise noise(poly ? 77 : 42);
    std::vector<QPointF> pts;
    for (int i = 1; i <= 30; ++i) {
        // 30 points at x from 1/3 to 10, in steps of a third.
        const double v = i / 3.0;
        const double y = poly ? 1 + 3 * v - 0.8 * v * v + 0.055 * v * v * v + 0.45 * noise.normal()
                              : 1.5 + 0.7 * v + 0.7 * noise.normal();
        pts.emplace_back(v, y);
    }
    std::vector<double> xs, ys;
    for (const QPointF& q : pts) {
        xs.push_back(q.x());
        ys.push_back(q.y());
    }
    // The fit the polynomial regression computes.
    const std::vector<double> coef = stats::fitPolynomial(xs, ys, poly ? 3 : 1);
    double lo = 1e300, hi = -1e300;
    for (const QPointF& q : pts) {
        lo = std::min(lo, q.y());
        hi = std::max(hi, q.y());
    }
    // The y range is the data's extremes widened to whole numbers plus one more on each side, so
    // 1.3 to 8.6 becomes 0 to 10.
    lo = std::floor(lo) - 1;
    hi = std::ceil(hi) + 1;

    QPixmap pixmap = blankCard(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QString title = poly ? QStringLiteral("Least squares polynomial of degree 3")
                               : QStringLiteral("Least squares line");
    // x runs to 10.5 so the last point, at 10, is drawn whole. y ticks step by 2 when the span
    // exceeds 8.
    const Frame f = drawAxes(p, QRectF(0, 0, size.width(), size.height()), 0, 10.5, lo, hi, 1, hi - lo > 8 ? 2 : 1, title);
    p.setPen(QPen(QColor(0x55, 0x55, 0x60), 1));
    p.setBrush(QColor(0xF0, 0xA0, 0x30));
    for (const QPointF& q : pts) p.drawEllipse(f.map(q.x(), q.y()), 3.5, 3.5);
    QString label;
    if (poly) {
        // The sign of the x² term is written apart from its absolute value, so -0.8 shows as "−
        // 0.80x²".
        label = QStringLiteral("y = %1 + %2x %3 %4x² + %5x³")
                    .arg(coef[0], 0, 'f', 2)
                    .arg(coef[1], 0, 'f', 2)
                    .arg(coef[2] < 0 ? "−" : "+")
                    .arg(std::fabs(coef[2]), 0, 'f', 2)
                    .arg(coef[3], 0, 'f', 3);
    } else {
        label = QStringLiteral("y = %1 + %2x").arg(coef[0], 0, 'f', 2).arg(coef[1], 0, 'f', 2);
    }
    const std::vector<Curve> fit{{[coef](double v) { return stats::polynomialValue(coef, v); }, label}};
    drawCurves(p, f, fit);
    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(11);
    p.setFont(small);
    // 34 pixels cover the 4-pixel inset, the 16-pixel line, the gap before the text starting 24
    // pixels in, and the padding after it.
    const QRectF box(f.plot.left() + 10, f.plot.top() + 4, 34 + QFontMetricsF(small).horizontalAdvance(label), 18);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 220));
    p.drawRoundedRect(box, 3, 3);
    p.setPen(QPen(palette4[0], 2));
    p.drawLine(QPointF(box.left() + 4, box.center().y()), QPointF(box.left() + 20, box.center().y()));
    p.setPen(axisInk);
    p.drawText(box.adjusted(24, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, label);
    return pixmap;
}

QPixmap correlograms(QSize size)
{
    const int n = 96, lags = 16;
    Noise noise(2032);  // a sample whose random part stays inside the band
    std::vector<double> trend(n), seasonal(n), random(n);
    for (int t = 0; t < n; ++t) {
        // All three series draw from one generator in a single loop, so the order of these calls
        // fixes every value.
        trend[t] = 0.08 * t + 0.5 * noise.normal();
        // A sine with a period of 4 steps, plus noise.
        seasonal[t] = 3 * std::sin(2 * pi * t / 4 + 0.4) + 0.8 * noise.normal();
        random[t] = noise.normal();
    }
    const std::vector<double>* series[] = {&trend, &seasonal, &random};
    const char* names[] = {"A", "B", "C"};

    QPixmap pixmap = blankCard(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const double w = size.width() / 3.0;
    // The dashed band lies at ±2/√96, about ±0.204.
    const double band = 2 / std::sqrt(static_cast<double>(n));
    for (int i = 0; i < 3; ++i) {
        const std::vector<double> r = correlogram(*series[i], lags);
        // Each panel takes a third of the width, with lags from 0 to 17, r from -1 to 1, and ticks
        // every 4 lags and every 0.5.
        const Frame f = drawAxes(p, QRectF(i * w, 0, w, size.height()), 0, lags + 1, -1, 1, 4, 0.5,
                                 QString::fromLatin1(names[i]), QStringLiteral("k"));
        p.setPen(QPen(axisInk, 1));
        p.drawLine(f.map(0, 0), f.map(lags + 1, 0));
        p.setPen(QPen(QColor(0x99, 0x99, 0xA0), 1, Qt::DashLine));
        p.drawLine(f.map(0, band), f.map(lags + 1, band));
        p.drawLine(f.map(0, -band), f.map(lags + 1, -band));
        p.setPen(Qt::NoPen);
        // The panels take the first, third and second palette colours in turn.
        p.setBrush(palette4[i == 0 ? 0 : i == 1 ? 2 : 1]);
        for (int k = 1; k <= lags; ++k) {
            const QPointF top = f.map(k - 0.32, r[k - 1]);
            const QPointF bottom = f.map(k + 0.32, 0);
            // Each bar spans k ± 0.32 between 0 and r_k. normalized turns the rectangle the right
            // way up when r_k is negative.
            p.drawRect(QRectF(top, bottom).normalized());
        }
        QFont small(QStringLiteral("DejaVu Sans"));
        small.setPixelSize(10);
        p.setFont(small);
        p.setPen(axisInk);
        // "Rk" labels the y axis just above the plot.
        p.drawText(QRectF(i * w + 2, f.plot.top() - 16, 30, 12), Qt::AlignLeft, QStringLiteral("Rk"));
    }
    return pixmap;
}

// ---- logo and corner badge ----------------------------------------------

QPixmap logo(QSize size)
{
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Everything after the grid uses fixed pixel positions up to x = 770. Only the fill, the grid
    // and the baseline follow the given size.
    const double W = size.width(), H = size.height();
    QLinearGradient sky(0, 0, 0, H);
    sky.setColorAt(0, QColor(0x2E, 0x45, 0x10));
    sky.setColorAt(1, QColor(0x70, 0x92, 0x29));
    p.fillRect(pixmap.rect(), sky);

    // A faint grid, as on squared paper.
    p.setPen(QPen(QColor(255, 255, 255, 28), 1));
    for (double gx = 0; gx < W; gx += 32) p.drawLine(QPointF(gx, 0), QPointF(gx, H));
    for (double gy = 0; gy < H; gy += 32) p.drawLine(QPointF(0, gy), QPointF(W, gy));

    // A histogram of a bell-shaped sample and its density over it.
    const double baseY = H - 30, left = 90, right = 520, peak = H - 80;
    const int bins = 15;
    const double bw = (right - left) / bins;
    p.setPen(QPen(QColor(255, 255, 255, 120), 1));
    p.setBrush(QColor(255, 255, 255, 60));
    for (int b = 0; b < bins; ++b) {
        // Bin centres run over ±3 units at 2.5 bins per unit: bin 0 gives z = -2.8 and bin 14
        // gives 2.8.
        const double z = (b + 0.5 - bins / 2.0) / (bins / 6.0);
        // Heights vary between 0.9 and 1.1 times the bell through |sin(2.3 b)|, so the bars look
        // like a sample.
        const double h = peak * std::exp(-z * z / 2) * (0.9 + 0.2 * std::fabs(std::sin(b * 2.3)));
        p.drawRect(QRectF(left + b * bw + 2, baseY - h, bw - 4, h));
    }
    QPainterPath bell;
    for (int s = 0; s <= 200; ++s) {
        // The bell extends 40 pixels beyond the histogram on each side, with the same centre and
        // scale.
        const double xx = left - 40 + (right - left + 80) * s / 200.0;
        const double z = (xx - (left + right) / 2) / ((right - left) / 6.0);
        const QPointF pt(xx, baseY - peak * std::exp(-z * z / 2));
        if (s == 0) bell.moveTo(pt);
        else bell.lineTo(pt);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xFF, 0xF4, 0xC8), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(bell);

    // Scattered points and the line through them.
    Noise noise(7);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xD0, 0x60));
    for (int i = 0; i < 14; ++i) {
        const double xx = 580 + i * 13.5;
        // 14 points rise 11 pixels per step, with noise of 8 pixels.
        const double yy = baseY - 20 - i * 11 + 8 * noise.normal();
        p.drawEllipse(QPointF(xx, yy), 5, 5);
    }
    p.setPen(QPen(QColor(255, 255, 255, 230), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(565, baseY - 12), QPointF(770, baseY - 175));

    p.setPen(QPen(QColor(255, 255, 255, 200), 2));
    p.drawLine(QPointF(40, baseY), QPointF(W - 20, baseY));
    return pixmap;
}

QPixmap badge(QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The 3-pixel inset keeps the 2-pixel outline inside the pixmap.
    const QRectF r = QRectF(pixmap.rect()).adjusted(3, 3, -3, -3);
    p.setPen(QPen(QColor(255, 255, 255, 230), 2));
    p.setBrush(QColor(0x1E, 0x2E, 0x0A, 200));
    p.drawEllipse(r);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xF4, 0xC8));
    const double heights[] = {0.25, 0.5, 0.38, 0.65};
    const double bw = r.width() * 0.12;
    for (int i = 0; i < 4; ++i) {
        const double h = r.height() * heights[i];
        // Four bars, each 12% of the width, spaced 1.45 bar widths apart from 22% in, with their
        // bottoms at 78% of the height.
        p.drawRect(QRectF(r.left() + r.width() * 0.22 + i * bw * 1.45, r.top() + r.height() * 0.78 - h, bw, h));
    }
    return pixmap;
}

}  // namespace

void registerInfoPictures()
{
    // The names are the keys under which the pictures are looked up.
    registerPicture("logo", logo);
    registerPicture("os", badge);
    for (auto& [name, node] : formulas()) {
        // Each tree is copied into its lambda so that it outlives the vector returned by
        // formulas().
        Node f = node;
        registerPicture(name, [f](QSize size) { return render(f, size); });
    }
    registerPicture("curves.normal", normalCurves);
    registerPicture("curves.rayleigh", rayleighCurves);
    registerPicture("curves.fisher", fisherCurves);
    registerPicture("curves.weibull", weibullCurves);
    registerPicture("curves.linear", [](QSize s) { return regressionPicture(s, false); });
    registerPicture("curves.polynomial", [](QSize s) { return regressionPicture(s, true); });
    registerPicture("correlograms", correlograms);
}

}  // namespace velmora::ui
