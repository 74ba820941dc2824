// A graphics page drawn with Unicode block and line symbols in coloured cells, for
// terminals that show no images. libchafa picks the symbols; which colours the terminal
// takes is our decision, not chafa's guess from the environment.
#pragma once

#include <memory>
#include <string>

#include "machine/backend.h"

namespace veltrix::terminal {

class SymbolPicture {
  public:
    // The picture fills columns x rows cells from the top-left corner.
    SymbolPicture(int columns, int rows, bool trueColour);
    ~SymbolPicture();
    SymbolPicture(const SymbolPicture&) = delete;
    SymbolPicture& operator=(const SymbolPicture&) = delete;

    // Appends the cells row by row, each row starting with a cursor move; ends with the
    // colours reset. False when the picture could not be made.
    bool append(const GraphicsFrame& frame, std::string& out);

  private:
    struct Chafa;
    std::unique_ptr<Chafa> chafa_;
    int columns_;
    int rows_;
    bool trueColour_;
};

}  // namespace veltrix::terminal
