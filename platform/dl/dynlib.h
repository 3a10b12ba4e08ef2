#pragma once
// Run-time loading of a device vendor's shared library by name.

using DynLib = void*;

DynLib dynlib_open(const char* name);                // nullptr when it cannot be loaded
void* dynlib_symbol(DynLib lib, const char* symbol); // nullptr when missing
void dynlib_close(DynLib lib);
const char* dynlib_error(); // the last failure, or ""
