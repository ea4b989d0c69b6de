# Copies one of the page's scripts without its comment lines and blank lines (cmake -P): the page is
# measured by its download, and the comments are for the source. A line is dropped only when nothing
# but a // comment is on it; the page's scripts have no multi-line strings for one to sit in.
# -DIN=web/main.js -DOUT=build-web/main.js
file(READ ${IN} contents)
string(REGEX REPLACE "\n([ \t]*(//[^\n]*)?\n)+" "\n" contents "\n${contents}")
string(REGEX REPLACE "^\n" "" contents "${contents}")
file(WRITE ${OUT} "${contents}")
