/*
 * Gives the wait hook an empty body that ignores its point.
 */
#include "terminal/wait_points.h"

void atWaitPoint(WaitPoint /*point*/) {}
