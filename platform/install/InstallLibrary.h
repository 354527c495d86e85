#pragma once
// The installation library: the installation root and the search of the
// user's setup folders. A C interface, as the maker's library has.
//
// The installation root is $CORVANT_INSTALL_ROOT when that variable is set
// (no root when it names no folder), otherwise the folder above the running
// program's "bin" folder (no root when the program does not live in one).
// The user's setup hierarchy is the home folder ($HOME): csfSearch looks for
// a relative path in $HOME/nvssetup, csfFullSearchDirList in folders given
// relative to $HOME. Both may be program paths (C:\Users\u is /Users/u).

#ifdef __cplusplus
extern "C" {
#endif

// Initialises the library for a program; the root is known only afterwards.
// Returns 0.
int nvsInit(int* argc, char** argv);
// A new text (release it with free) with the root, without a trailing
// separator; null before nvsInit or when there is no root.
char* nvsGetInstallRoot(void);

typedef struct csfContext* csfHandle;

// Creates a search context; 0 on success.
int csfInitialize(csfHandle* context);
// 0 when relativePath (parts separated by "/") names a file or folder in the
// setup hierarchy; its full path is then in the buffer. 1 when not found, 2
// when the full path does not fit, -1 for bad arguments.
int csfSearch(csfHandle context, const char* relativePath, char* buffer, int bufferSize);
// Every existing file fileName in the setup folders dir1 and dir2, in that
// order, as a null-terminated array of texts; the caller frees each text and
// then the array with free. 0 on success (also when nothing matched).
int csfFullSearchDirList(csfHandle context, const char* fileName, const char* dir1, const char* dir2,
                         char*** result);

#ifdef __cplusplus
}
#endif
