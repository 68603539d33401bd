#pragma once

#include "runtime/dos.h"
#include "runtime/fixed_string.h"

// An environment block holds entries "NAME=value", each ended by a zero byte,
// and one more zero after the last entry. DOS 3 and later put a word count and
// the program's own path behind that zero; an edit keeps that tail behind the
// entries and counts it when it tests whether the block is big enough.

// Names are matched as DOS matches them, whatever their case, and written
// upper-cased.

// The value of the first entry with the name, cut to 255 characters; empty
// when there is none.
String255 EnvLookup(const char* block, u16 size, StringRef name);

// Replaces the entry in place, or adds it at the end; an empty value removes
// it. Refused as a whole, the block unchanged, when the result does not fit in
// size bytes, when the block holds no final zero, or when the name is empty or
// holds "=" or a zero byte, or the value a zero byte.
bool EnvAssign(char* block, u16 size, StringRef name, StringRef value);

// The program's own path from the tail; empty when the block has none.
String255 EnvProgramName(const char* block, u16 size);

// Bytes of the block in use: the entries, their final zero and the
// program-name tail; the whole size when the block holds no final zero.
u16 EnvUsedSize(const char* block, u16 size);

// The program's own environment block in DOS memory. Size 0 means it could not
// be described, and nothing is read from or written to it.
struct ShellEnv {
    u16 Segment = 0;
    u16 Size = 0;
};

// DOS never makes an environment block larger.
constexpr u16 EnvBlockMaxSize = 32768;

// The block at segment is taken as ours only when the memory control block in
// front of it is a middle block owned by our program segment prefix.
ShellEnv DescribeEnvBlock(u16 psp, u16 segment, const Dos::MemoryControlBlock& mcb);

// Where DOS gave the block more room than it holds, moves it to one just
// large enough, out of the way: the block it leaves below the program takes
// a child's copy of the environment, which DOS sizes as generously.
void FitOwnEnv();
// The program's own block where it is now, read in place. A change that does
// not fit there moves the block to one sized to what it then holds, where it
// does not split the memory a child gets: in a free block below the program,
// else at the top of memory; so each change finds the block again.
ShellEnv FindOwnEnv();
String255 EnvLookup(const ShellEnv& env, StringRef name);
String255 EnvProgramName(const ShellEnv& env);
bool EnvAssign(const ShellEnv& env, StringRef name, StringRef value);
