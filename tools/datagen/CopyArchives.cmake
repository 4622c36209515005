# Copies every data archive (KR7Vindledemo.dat and its pages, languages and ".hq2x" twins) from the
# folder FROM into the folder TO. Run with cmake -P by a build that takes another build's archives.
file(GLOB archives "${FROM}/KR7Vindledemo.dat*")
if(NOT archives)
  message(FATAL_ERROR "No data archives in ${FROM}: build that folder first")
endif()
file(COPY ${archives} DESTINATION "${TO}")
