// Printed pages as a PDF document, drawn by cairo: characters as text in a monospaced
// font with the code page 437 repertoire (so they can be searched and copied), dots as
// stencil images at their exact size.
#pragma once

#include <string>
#include <vector>

#include "printing/printed_page.h"

namespace veltrix::printing {

// The PDF of the pages, one sheet of the paper size each. Throws std::runtime_error
// when cairo fails.
std::string pdfDocument(const std::vector<PrintedPage>& pages, Paper paper);

}  // namespace veltrix::printing
