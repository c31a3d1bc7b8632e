// The holder libraries exist for their precompiled header; this source gives them something to compile.
int orvanelPrecompiledHolder() { return 0; }
