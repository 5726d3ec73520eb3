#pragma once

// Stand-in for the credential cipher until its own module lands; same
// interface, same parameters.
unsigned char *encryptString(const char *text, unsigned *length);
char *decryptStoredCredential(const char *hex, unsigned count);
