/*
 * Defines the live budgets, starting as kEngineBudgets, and the running work tally.
 */
#include "utils/wbudgets.h"

wBudgets engineBudgets = kEngineBudgets;

wWorkDone engineWork;
