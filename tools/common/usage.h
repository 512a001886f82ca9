#pragma once
#include <cstdio>
#include <cstring>

// Every tool's command line help. Asked for with --help or -h as the first argument, the usage
// goes to standard output and the tool ends with status 0 before it reads or writes anything; a
// command line the tool cannot use gets the same text on standard error and status 2.
inline bool AsksForHelp(int argc, char** argv) {
    return argc > 1 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h"));
}

// Prints usage where it belongs and returns the tool's exit status.
inline int PrintUsage(const char* usage, bool asked) {
    std::fputs(usage, asked ? stdout : stderr);
    return asked ? 0 : 2;
}
