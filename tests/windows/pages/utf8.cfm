<p>Café crème €</p>
<cfoutput>#prénom# coûte ##</cfoutput>
<cfset nom = "Zoë">
<!--- 中文 --->
