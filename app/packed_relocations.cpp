// Asks the C library for packed relative relocations, which lld 14 packs
// without naming the version of the C library that reads them.
#if TRAFIKON_PACKED_RELOCATIONS
// The C library's marker, an empty version: a program with DT_RELR must
// need it (glibc 2.36), and only a reference to it makes the program so.
extern "C" char GLIBC_ABI_DT_RELR;
[[gnu::used, gnu::retain]] static const void* const kNeedsPackedRelocations = &GLIBC_ABI_DT_RELR;
#endif
