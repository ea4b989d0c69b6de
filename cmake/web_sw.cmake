# Writes the service worker from its template (cmake -P): the files it keeps for offline use, and a
# cache name made from their contents, so that a new build replaces the old files in every browser.
# -DOUT=FOLDER -DTEMPLATE=sw.js.in -DFILES=a,b,...
string(REPLACE "," ";" files "${FILES}")
set(contents "")
set(list "")
foreach(file IN LISTS files)
  file(SHA256 ${OUT}/${file} digest)
  string(APPEND contents "${file} ${digest}\n")
  string(APPEND list "  '${file}',\n")
endforeach()
string(SHA256 version "${contents}")
string(SUBSTRING ${version} 0 16 QUIRVAL_CACHE_VERSION)
set(QUIRVAL_CACHED_FILES "${list}")
configure_file(${TEMPLATE} ${OUT}/sw.js @ONLY)
