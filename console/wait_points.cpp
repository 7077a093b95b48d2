/*
 * Supplies an empty hook; a build that pauses must link another definition instead.
 */
#include "console/wait_points.h"

void atWaitPoint(WaitPoint /*point*/) {}
