// Program start-up: the full-screen question, the platform, the loading countdown.
#pragma once

// The program's entry. -1 when the platform cannot start, else 0.
int StartUp();
