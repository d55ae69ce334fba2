/* The floor for kalendo's countdown run: write a fixed 17-line screen to a
   temporary file beside the display file, flush it and rename it into place,
   with nothing else. The screen's bytes come from countdown_screen.inc, made
   by run.sh from a file that kalendo wrote. */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

static const char kScreen[] = {
#include "countdown_screen.inc"
};

int main(void) {
  char temporary[] = ".HELLO1.BBS.minimal-XXXXXX";
  int fd = mkstemp(temporary);
  if (fd < 0) return 1;
  if (write(fd, kScreen, sizeof kScreen) != (ssize_t)sizeof kScreen) return 1;
  if (fsync(fd) != 0 || close(fd) != 0) return 1;
  return rename(temporary, "HELLO1.BBS") == 0 ? 0 : 1;
}
