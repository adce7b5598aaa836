// Holds the precompiled headers; no code of its own.
