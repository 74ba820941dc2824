#include "formula/term_functions.h"

#include <cmath>

#include "formula/term_items.h"

namespace veltrix {

namespace {

// The angle functions work with pi/2 as a single-precision constant.
constexpr double halfPi = static_cast<double>(1.5707963705f);

double sgn(double x) {
    return x > 0.0 ? 1.0 : (x < 0.0 ? -1.0 : 0.0);
}

double quotient(double a, double b) {
    if (b == 0.0) {
        throw TermFailure{};
    }
    return finite(a / b);
}

double root(double x) {
    if (x < 0.0) {
        throw TermFailure{};
    }
    return std::sqrt(x);
}

double logarithm(double x) {
    if (!(x > 0.0)) {
        throw TermFailure{};
    }
    return finite(std::log(x));
}

double power(double x) {
    return finite(std::exp(x));
}
double square(double x) {
    return finite(x * x);
}

double arcsin(double x) {
    return std::atan(quotient(x, root(1.0 - square(x))));
}
double arccos(double x) {
    return halfPi - std::atan(quotient(x, root(1.0 - square(x))));
}

}  // namespace

const std::array<TermFunction, 27> termFunctions = {{
    {"ARCSINH", [](double x) { return logarithm(x + root(square(x) + 1.0)); }},
    {"ARCCOSH", [](double x) { return logarithm(x + root(square(x) - 1.0)); }},
    {"ARCTANH", [](double x) { return logarithm(quotient(1.0 + x, 1.0 - x)) / 2.0; }},
    {"ARCSECH", [](double x) { return logarithm(quotient(root(1.0 - square(x)) + 1.0, x)); }},
    {"ARCCSCH",
     [](double x) { return logarithm(quotient(1.0 + sgn(x) * root(square(x) + 1.0), x)); }},
    {"ARCCOTH", [](double x) { return logarithm(quotient(x + 1.0, x - 1.0)) / 2.0; }},
    {"ARCSIN", arcsin},
    {"ARCCOS", arccos},
    // The inverse secant, cosecant and cotangent by their definitions: arccos(1/x),
    // arcsin(1/x) and pi/2 - atan(x), with the principal values 0..pi, -pi/2..pi/2, 0..pi.
    {"ARCSEC", [](double x) { return arccos(quotient(1.0, x)); }},
    {"ARCCSC", [](double x) { return arcsin(quotient(1.0, x)); }},
    {"ARCCOT", [](double x) { return 2.0 * std::atan(1.0) - std::atan(x); }},
    {"SINH", [](double x) { return (power(x) - power(-x)) / 2.0; }},
    {"TANH", [](double x) { return quotient(power(x) - power(-x), power(x) + power(-x)); }},
    {"SECH", [](double x) { return quotient(2.0, power(x) + power(-x)); }},
    {"CSCH", [](double x) { return quotient(2.0, power(x) - power(-x)); }},
    {"COTH", [](double x) { return quotient(power(x) + power(-x), power(x) - power(-x)); }},
    {"SEC", [](double x) { return quotient(1.0, std::cos(x)); }},
    {"CSC", [](double x) { return quotient(1.0, std::sin(x)); }},
    {"COT", [](double x) { return quotient(1.0, std::tan(x)); }},
    {"SIN", [](double x) { return std::sin(x); }},
    {"COS", [](double x) { return std::cos(x); }},
    {"TAN", [](double x) { return std::tan(x); }},
    {"ATN", [](double x) { return std::atan(x); }},
    {"LN", logarithm},
    {"EXP", power},
    {"SQR", root},
    {"LOG", [](double x) { return logarithm(x) / std::log(10.0); }},
}};

}  // namespace veltrix
