old RED
