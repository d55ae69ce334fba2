# The example KALENDO.INI as the Windows zip holds it: Windows paths in
# place of the POSIX ones, one substitution a line.
s|/var/www/bbs/today\.html|C:\\inetpub\\wwwroot\\today.html|g
s|\.\./display/|..\\display\\|g
