# TrueType fonts the console loads from Fonts/, taken from Debian's free font packages
# at build time (no font file is committed). Each entry: NAME_IN_FONTS_FOLDER=SYSTEM_PATH.
# Roles: doom a heavy display face (titles, big numbers), prototype a narrow face for the
# many small figures, axaxax a fixed-width face, neuropol the wide title face.
set(OMBRELUX_FONT_MAP
  "doom.ttf=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
  "prototype.ttf=/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf"
  "axaxax.ttf=/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf"
  "neuropol.ttf=/usr/share/fonts/truetype/freefont/FreeSansBold.ttf")
