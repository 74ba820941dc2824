// The data file of a measurement series, as the sibling measurement programs write it:
// records ended by CR (CR LF accepted), 16 label records, then x and y of each pair.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "core/app_state.h"

namespace veltrix {

// Reads items the way the sibling programs' files are read: blanks and record ends before
// an item are skipped; a Ctrl-Z ends the data, as DOS text files may carry one.
class DataFileReader {
  public:
    explicit DataFileReader(std::string_view bytes);

    // A quoted text runs to the next double quote, any other to the next comma or record
    // end (trailing blanks dropped unless kept: the writer's "-" for an empty label is then
    // told apart from a label "-"). Nothing left throws ProgramError 62.
    std::string textItem(bool keepTrailingBlanks = false);
    // A decimal number with optional sign, fraction and exponent (E or D), ended by a
    // blank, comma or record end; an empty item is 0. Nothing left throws 62, a value
    // beyond the float range throws 6.
    float numberItem();
    // Only blanks and record ends are left.
    bool atEnd() const;

  private:
    void skipSeparators();
    std::string_view bytes_;
    std::size_t at_ = 0;
};

// The question asked when a file holds more than 300 pairs: true starts again at pair 0
// (the key "n"), false keeps the 300 pairs read and passes over the rest.
using CapacityQuestion = std::function<bool()>;

// Loads data file bytes into the active data set: labels (each slot of AD then takes the
// label of BD), the cached x and y upper bounds, the pairs. Returns pairCount. A failure
// throws ProgramError (62 for a file that ends early, 5 for a label over 12 characters)
// and leaves the data set with the labels and complete pairs read before it.
int readDataFile(std::string_view bytes, AppState& state, const CapacityQuestion& restartAtZero);

// The bytes of the data file of a data set. Empty labels become "-", in the data set too.
std::string writeDataFile(DataSet& set);

// One label record without its CR: a label that would not read back as one item (it holds
// a comma or a record end, or begins with a double quote) is quoted, with its double
// quotes turned into apostrophes; every other label is written as it is.
std::string labelRecord(std::string_view label);

}  // namespace veltrix
