#include "eval/kinetics_automatic.h"

#include <cmath>
#include <optional>

#include "core/cp437.h"
#include "core/number_text.h"
#include "core/program_error.h"
#include "core/real_conversions.h"
#include "eval/kinetics_fit.h"
#include "eval/point_style_scope.h"
#include "graph/axis_mapping.h"
#include "graph/graph_page_frame.h"
#include "graph/graph_text.h"
#include "graph/graphics_screen.h"
#include "graph/magnifier_axes.h"
#include "graph/page_store.h"
#include "graph/plot_primitives.h"
#include "graph/point_plots.h"
#include "machine/graphics_adapter.h"
#include "ui/colours.h"
#include "ui/format_value.h"
#include "ui/message_box.h"
#include "ui/ui.h"
#include "ui/window_box.h"
#include "ui/window_stack.h"

namespace veltrix {

namespace {

constexpr int LeastPairs = 5;
constexpr int CurvePoints = 60;
constexpr int EvaluationMenuSlot = 5;
constexpr int HalfLifeFoot = 170;

// The logical coordinate, or nothing when it lies too far off the graph to be drawn (a
// curve near its pole, the half-life of a reaction that hardly moves).
std::optional<int> fitting(float offset, float step, float scale, float origin) {
    if (step == 0) {
        throw ProgramError{errors::DivisionByZero};
    }
    const float logical = origin + offset / step * scale;
    if (!(logical > -32768.0f && logical < 32767.0f)) {
        return std::nullopt;
    }
    return roundToInt16(static_cast<double>(logical));
}
std::optional<int> columnOf(const AppState& app, float x) {
    const AxisState& a = app.active().axis;
    return fitting(x - a.xMin, a.xStep, 50.0f, 110.0f);
}
std::optional<int> rowOf(const AppState& app, float y) {
    const AxisState& a = app.active().axis;
    return fitting(y - a.yMin, a.yStep, -15.0f, 170.0f);
}

// The curve at whole units of t from about 0 to the width of the x range.
void drawCurve(Ui& ui, const KineticsFit& fit) {
    const AppState& app = ui.app;
    const AxisState& a = app.active().axis;
    for (int w = 1; w <= CurvePoints; ++w) {
        const auto t = static_cast<float>(roundHalfEven(static_cast<double>(
            (a.xMax - a.xMin) * static_cast<float>(w) / static_cast<float>(CurvePoints))));
        const int x = logicalX(app, t);
        if (const auto y = rowOf(app, kineticsCurve(fit, t))) {
            drawPointMarker(ui, x, *y);
        }
    }
}

// From the left end across at c0/2 to t½ and down, and at c0/4 to 2 t½ and down.
void drawHalfLife(Ui& ui, const KineticsFit& fit) {
    const AppState& app = ui.app;
    const AxisState& a = app.active().axis;
    const int left = roundToInt16(a.xMin / a.xStep * 50.0f + 110.0f);
    for (const float part : {2.0f, 4.0f}) {
        const auto y = rowOf(app, fit.initial / part);
        const auto x = columnOf(app, fit.halfLife * part / 2.0f);
        if (x && y) {
            drawSolidLine(ui, left, *y, *x, *y);
            drawSolidLine(ui, *x, *y, *x, HalfLifeFoot);
        }
    }
}

std::string errorSumText(float sum) {
    return std::isfinite(sum) ? numberText(sum) + " " : " -";
}

void showOverview(Ui& ui, const KineticsFit& fit) {
    Machine& m = ui.machine;
    pushWindow(ui, 4, 4, 66, 8);
    drawWindow(ui, 4, 4, 64, 7, 16 * windowColour(ui), ShadowBelowAndRight);
    const int text = blackOnWindow(ui);
    const std::string rule = std::string("╟"_cp) + std::string(62, '\xC4') + std::string("╢"_cp);
    m.printAt("  Übersicht für die Rekationsordnungsbestimmung"_cp, 5, 6, text);
    m.printAt(rule, 6, 4, text);
    m.printAt("                       0. Ordnung   1. Ordnung    2.Ordnung", 7, 6, text);
    m.printAt(rule, 8, 4, text);
    m.printAt("Fehlerquadratsumme", 9, 6, text);
    for (int order = 0; order < 3; ++order) {
        m.printAt(errorSumText(fit.errorSum[static_cast<std::size_t>(order)]), 9, 28 + 14 * order,
                  text);
    }
    const int o = fit.order;
    m.paintRegion(7, 14 * o + 14, 7, 14 * o + 24, ui.colours.palette[colour::Red]);
    waitForKeyOnGraph(ui);
    popWindow(ui, 4, 4, 66, 8);
}

}  // namespace

void kineticsAutomatic(Ui& ui) {
    AppState& app = ui.app;
    const int pairs = app.active().pairCount;
    if (pairs == 0) {
        noDataMessage(ui);
        return;
    }
    if (pairs < LeastPairs) {
        tooFewDataMessage(ui);
        return;
    }
    if (!specialCoordinateSystem(ui, specialAxesMode::Kinetics)) {
        return;
    }
    drawPoints(ui, drawPointsMode::Kinetics);
    const KineticsFit fit = fitKinetics(app);
    // The fit belongs to the base data set, and so do the curve and its axes.
    app.activeSet = 1;
    {
        const DotStyleScope dots(app.base());
        drawCurve(ui, fit);
        if (fit.halfLifeDefined) {
            drawHalfLife(ui, fit);
        }
        app.answerText = halfLifeText(fit);
        ui.machine.graphics().drawText(24, 1, app.answerText);
        drawTextAt(ui, 8, 188, "½"_cp);
    }
    storePage(ui);
    app.currentMenuSlot = EvaluationMenuSlot;
    waitForKeyOnGraph(ui);
    returnToTextScreen(ui);
    showOverview(ui, fit);
}

}  // namespace veltrix
