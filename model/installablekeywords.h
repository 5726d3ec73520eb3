#pragma once

// Keywords of the options that describe a device's installed hardware, in the
// order the Printer page shows them. Plain C++ so that the privileged helper
// tool checks against the very same list without linking the model.
constexpr const char *const kInstallableKeywords[] = {"Option17", "Option8",  "Option18", "Option19",
                                                      "Option20", "Option01", "Option21", "Option22",
                                                      "Option25", "Option26", "Option27"};
