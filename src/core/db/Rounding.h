#pragma once

// Money and quantities shown to the user are rounded to three (or two) decimals, ties to even:
// the nearest integer to x / 10^-n, halves going to the even neighbour.
double round3(double x);
double round2(double x);
