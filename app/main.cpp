// Start-up, paint loop and shut-down live in app/ and core/; this stub keeps the build whole.
int main() { return 0; }
