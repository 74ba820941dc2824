// The passes that rewrite a term, each applied until it finds nothing more to do. Their
// order sets precedence and associativity: functions, factorials, signs, powers (left to
// right), products, sums.
#pragma once

#include "formula/term_items.h"

namespace veltrix {

// Evaluates a term whose constants are replaced and whose letters are upper case. Parts in
// parentheses are evaluated first, each as a term of its own. Throws TermFailure.
double evaluateItems(TermItems items, int depth = 0);

void evaluateParentheses(TermItems& items, int depth);
void applyFunctions(TermItems& items);
void applyFactorials(TermItems& items);
void mergeSigns(TermItems& items);
void applyPowers(TermItems& items);
void applyProducts(TermItems& items);
void applySums(TermItems& items);
// The value of a term that has become a single operand.
double singleValue(const TermItems& items);

}  // namespace veltrix
