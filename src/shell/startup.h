// The start-up sequence between creating the shared state and filling the menus.
#pragma once

namespace veltrix {

struct Ui;

// Display probe, settings, metrics, buffers, colours, drives, graphics pages, mouse.
void runStartUp(Ui& ui);

// The display metrics that follow from monitorType.
void deriveDisplayMetrics(Ui& ui);

}  // namespace veltrix
