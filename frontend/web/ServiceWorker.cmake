# Writes the page's service worker (sw.js) from sw.js.in: the list of every file in the page
# folder and a version that is a hash of them all, so a new build is a new offline copy.
# cmake -DPAGE=folder -DTEMPLATE=sw.js.in -P ServiceWorker.cmake
file(GLOB files RELATIVE ${PAGE} ${PAGE}/*)
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(digests "")
set(QV_BUILD_FILES "\"./\"")
foreach(f ${files})
  file(SHA256 ${PAGE}/${f} digest)
  string(APPEND digests "${f}:${digest}\n")
  string(APPEND QV_BUILD_FILES ", \"${f}\"")
endforeach()
string(SHA256 all "${digests}")
string(SUBSTRING ${all} 0 16 QV_BUILD_VERSION)
configure_file(${TEMPLATE} ${PAGE}/sw.js @ONLY)
