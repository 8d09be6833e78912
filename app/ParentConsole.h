#pragma once

// A Windows GUI program has no console: started from a terminal, what it prints goes nowhere.
// Sends standard output and error that lead nowhere to the console of the program that started
// this one, if it has one, and writes both in binary mode, so that lines end in LF on every
// platform. Elsewhere it does nothing.
void UseParentConsole();
