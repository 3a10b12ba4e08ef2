# TrueType fonts the console loads from Fonts/, taken from Debian's free font packages
# at build time (no font file is committed). Each entry: NAME_IN_FONTS_FOLDER=SYSTEM_PATH.
set(OMBRELUX_FONT_MAP "")
