// The translation unit that carries a precompiled header shared by the test executables.
